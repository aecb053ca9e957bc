#pragma once
// One barrel of the bonus stage: its mouth (a child trigger tagged "PongTarget") scores once,
// shows the "+coins" label over the barrel and then the barrel sinks away.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/minigame/PongBarrelTypes.h"

namespace engine {
class Camera;
class SceneObject;
class Text;
}  // namespace engine

class PongBarrel : public engine::Component {
 public:
  static constexpr const char* kTargetTag = "PongTarget";
  static constexpr const char* kBucketTag = "PongBucket";
  static constexpr float kLabelSeconds = 1.2f;
  static constexpr float kDisappearSeconds = 0.6f;

  engine::Ref<engine::SceneObject> coinsCanvas;  // the label, on the screen canvas
  engine::Ref<engine::Text> coinsText;
  PongBarrelTypes type = PongBarrelTypes::red;
  int coins = 0;
  bool collected = false;

  // True the first time only: a barrel scores once.
  bool OnBallCollide();
  void OnCoinsAnimationEnd();
  void PlayDisappearAnimation();

  void Awake() override;
  void Update() override;

  bool labelShowing() const { return labelFor_ >= 0; }

 private:
  void PlaceLabel(float rise);
  float labelFor_ = -1;      // seconds the label has shown; -1: hidden
  float disappearFor_ = -1;  // seconds since the barrel began to sink; -1: standing
  float startY_ = 0;
};
