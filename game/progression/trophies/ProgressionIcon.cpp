/*
 * Switches one ladder icon between its looks. Both Setup forms show it unbeaten and not current,
 * after which SetDefeated and SetAsCurrent change their marks independently of each other.
 */
#include "game/progression/trophies/ProgressionIcon.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/Pictures.h"
#include "game/progression/MatchConfig.h"

namespace {

void Show(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void ProgressionIcon::Disable() { Object().SetActive(false); }

void ProgressionIcon::Setup(const MatchConfig* config, const std::string& name) {
  // Set first, because the other Setup calls SetDefeated, which takes the picture from myConfig.
  myConfig = config;
  Setup(config ? config->type : MatchType::Normal, nullptr, name);
}

void ProgressionIcon::Setup(MatchType type, std::shared_ptr<engine::Sprite> sprite, const std::string& name) {
  bool champion = type == MatchType::Champion;
  Show(championTitle, champion);
  if (iconParent)
    if (auto* rect = iconParent->GetComponent<engine::RectTransform>())
      rect->SetSize(engine::Vector2(champion ? championSize : normalSize));
  // Has to come before the sprite is assigned: this call may load the config's picture, and a
  // sprite passed in must win over it.
  SetDefeated(false);
  if (sprite && icon) icon->sprite = std::move(sprite);
  Show(currentEnemyIcon, false);
  current_ = false;
  if (border) border->SetColor(normalEnemyColor);
  Object().SetActive(true);
  if (enemyName) enemyName->SetText(name);
}

void ProgressionIcon::SetDefeated(bool isDefeated) {
  defeated_ = isDefeated;
  Show(defeatCheckIcon, isDefeated);
  if (myConfig && icon) {
    auto sprite = LoadRoundPicture(isDefeated ? myConfig->defeatedIcon : myConfig->icon);
    // When no picture is loaded, the one already shown stays.
    if (sprite) icon->sprite = sprite;
  }
}

void ProgressionIcon::SetAsCurrent(bool isCurrent) {
  current_ = isCurrent;
  Show(currentEnemyIcon, isCurrent);
  if (border) border->SetColor(isCurrent ? currentEnemyColor : normalEnemyColor);
}
