/*
 * Shows one trophy's state in its picture and count text; a null trophy leaves both unchanged.
 */
#include "game/progression/trophies/TrophyView.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/trophies/Trophy.h"

void TrophyView::Setup(const Trophy* trophy, bool forceUnlocked) {
  if (!trophy) return;
  // forceUnlocked affects the picture alone: with 0 wins it shows the unlocked sprite, while the
  // count stays hidden.
  bool unlocked = trophy->quantityWon > 0 || forceUnlocked;
  if (engine::Image* image = trophyImage.Get()) {
    image->sprite = unlocked ? trophy->unlockedSprite : trophy->lockedSprite;
    image->preserveAspect = true;
  }
  if (engine::Text* text = quantity.Get()) {
    text->SetText(fmt::format("x{}", trophy->quantityWon));
    text->Object().SetActive(trophy->quantityWon > 1);
  }
}
