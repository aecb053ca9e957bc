#pragma once
// One pick-up of a rally, floating at a spot of the court: the ball passing through it pays
// once (10 coins flying to the counter, or special energy flying to the meter), then it spins
// away and tells the spawner its spot is free.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/specials/CollectableTypes.h"

namespace engine {
class Camera;
class Canvas;
class SceneObject;
class SphereCollider;
class Text;
}  // namespace engine

class CollectableBehaviour : public engine::Component {
 public:
  static constexpr int kCoins = 10;
  static constexpr float kCollectSeconds = 0.45f;
  static constexpr float kPowerFlightSeconds = 0.3f;

  CollectableTypes type = CollectableTypes::coins;
  engine::Ref<engine::SceneObject> specialObject, coinsObject;
  engine::Ref<engine::SceneObject> coinsTextHolder;  // on the coin canvas
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::SphereCollider> ballHittingTrigger;
  engine::Delegate<void(int)> onClickedListener;
  int position = -1;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Canvas> mainCanvas;
  engine::TemplateBuilder powerObjectAnimation;
  engine::Ref<engine::SceneObject> animationObject;
  engine::Ref<engine::SceneObject> powerBar;
  bool popped = false;

  void Setup(engine::Delegate<void(int)> listener, int position, CollectableTypes type, engine::Camera* camera,
             engine::Canvas* canvas, engine::TemplateBuilder powerObjectAnimation, engine::SceneObject* powerBar);
  void Collect();
  void OnFinishCollectAnimation();
  void Clear();

  void OnTriggerEnter(engine::Collider& other) override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine PowerFlight();
  engine::Vector3 ScreenPoint() const;
  float collecting_ = -1;  // seconds into the collect animation; -1: not collected
  float spin_ = 0;
};
