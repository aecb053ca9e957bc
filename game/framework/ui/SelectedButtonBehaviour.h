#pragma once
// A button with a selected and a not-selected look (sprite sets); the menu's tab buttons.
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"

namespace engine {
class Button;
}

class SelectedButtonBehaviour : public engine::Component {
 public:
  bool WantsUpdate() const override { return false; }
  void Start() override;

  std::shared_ptr<engine::Sprite> selectedSprite;
  engine::SpriteState selectedSpriteState;

  void ToggleState() { SetButtonState(!state_); }
  void SetButtonState(bool selected);
  bool GetState() const { return state_; }
  SelectedButtonBehaviour* GetData() { return this; }

 private:
  engine::Button* button_ = nullptr;
  bool state_ = false;
  bool recorded_ = false;
  std::shared_ptr<engine::Sprite> normalSprite_;
  engine::SpriteState normalState_;
};

// "/Root/Child/Leaf": the object's place in its hierarchy, for log lines.
std::string SceneObjectPath(const engine::SceneObject& object);
