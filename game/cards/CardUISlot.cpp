#include "game/cards/CardUISlot.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CardVisualsSO.h"

void CardUISlot::Show(CardParameters* shown, bool selected) {
  card = shown;
  const bool open = card && (card->IsUnlocked() || card->IsDefaultCard());
  if (lockedMark) lockedMark->SetActive(!open);
  if (selectedMark) selectedMark->SetActive(selected);
  if (face) {
    engine::Color tier = card && card->VisualsData() ? card->VisualsData()->ActiveStarColor() : engine::Color(0.5f, 0.5f, 0.5f, 1);
    face->SetColor(open ? tier : engine::Color(0.2f, 0.24f, 0.3f, 1));
  }
  if (nameText) nameText->SetText(open ? card->CardName() : (card ? fmt::format("#{}", card->CardNumber()) : ""));
  if (levelText) levelText->SetText(open ? fmt::format("LV {}", card->CurrentLevel()) : "");
}
