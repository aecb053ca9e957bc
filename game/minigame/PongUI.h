#pragma once
// The bonus stage's panel: the kicks left ("x3") and the first-play hint, which goes for good
// once a bonus stage has been started by a tap, and the play button that starts the game.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

class PongUI : public engine::Component {
 public:
  static constexpr float kHintSeconds = 3;

  engine::Ref<engine::Text> chancesText;
  engine::Ref<engine::SceneObject> callToAction;
  // The title with the play button: its tap starts the game.
  engine::Ref<engine::SceneObject> startPanel;
  engine::Ref<engine::Button> playButton;

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void OnChancesChanged(int newChances);
  void ActivateAll();
  void DeactivateCallToAction();
  void OnPlayClicked();
};
