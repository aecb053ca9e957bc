/*
 * Looks up one key and writes the result to every text widget on the object. A failed look-up
 * still yields a text, so the labels then show the not-found marker with the key.
 */
#include "game/framework/localization/LocalizeRichLabel.h"

#include <exception>

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/framework/localization/LocalizationController.h"

void LocalizeRichLabel::ChangeLanguage() {
  try {
    std::string text = LocalizationController::GetLocalizedValue(localizationTableName, Key);
    for (engine::Text* label : Object().GetComponents<engine::Text>()) label->SetText(text);
  } catch (const std::exception& e) {
    engine::Console::Error("LocalizeRichLabel on '" + Object().name() + "': " + e.what());
  }
}
