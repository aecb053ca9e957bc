/*
 * Fills the Text on the same object once, in Start, with the table entry for `key` formatted with
 * `args`; without a Text it does nothing.
 */
#include "scenes/match/presentation/LocalizedFormat.h"

#include "engine/ui/Text.h"
#include "game/framework/localization/LocalizationController.h"

namespace netkick::scenes {

void LocalizedFormat::Start() {
  if (auto* text = GetComponent<engine::Text>())
    text->SetText(LocalizationController::GetLocalizedValue(LocalizationTableName::General, key, args));
}

}  // namespace netkick::scenes
