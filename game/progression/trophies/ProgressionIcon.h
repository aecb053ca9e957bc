#pragma once
// One opponent on the tournament's ladder: its picture (another once beaten), its name, a
// check when beaten, a marker and a coloured border for the opponent up next, and the title
// crown on the title match.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/progression/MatchType.h"

namespace engine {
class Image;
class Text;
struct Sprite;
}  // namespace engine
class MatchConfig;

class ProgressionIcon : public engine::Component {
 public:
  engine::Ref<engine::Image> icon, border;
  engine::Color currentEnemyColor{1, 0.78f, 0.24f, 1};
  engine::Color normalEnemyColor{1, 1, 1, 0.85f};
  engine::Ref<engine::SceneObject> iconParent, defeatCheckIcon, championTitle, currentEnemyIcon;
  float normalSize = 145;
  float championSize = 175;
  engine::Ref<engine::Text> enemyName;
  const MatchConfig* myConfig = nullptr;

  void Disable();
  void Setup(const MatchConfig* config, const std::string& name);
  void Setup(MatchType type, std::shared_ptr<engine::Sprite> sprite, const std::string& name);
  void SetDefeated(bool isDefeated);
  void SetAsCurrent(bool isCurrent);

  bool defeated() const { return defeated_; }
  bool current() const { return current_; }
  bool WantsUpdate() const override { return false; }

 private:
  bool defeated_ = false;
  bool current_ = false;
};
