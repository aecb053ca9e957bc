#pragma once
// The coin flight: a burst of icons thrown from a point, each curving through a random middle
// point and shrinking into the target; the caller's callback runs once, when the last icon
// arrives (at once for a quantity of 0).
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/Tween.h"
#include "game/framework/ui/ScriptedAnimationConfig.h"

namespace engine {
class Canvas;
class Scene;
enum class LoadSceneMode;
}  // namespace engine

class ScriptedAnimation {
 public:
  static void ScreenAnimation(engine::TemplateBuilder iconTemplate, engine::Vector3 sourcePosition,
                              engine::SceneObject* target, engine::Canvas* canvas, float duration, int quantity,
                              float scale, float spread, std::function<void()> callback);
  static void Run(const ScriptedAnimationConfig& config, engine::Canvas* canvas);
};

// On each flying icon.
class ScriptedAnimationController : public engine::Component {
 public:
  bool WantsUpdate() const override { return false; }
  void OnEnable() override;
  void OnDestroy() override;

  // The flight's sound: the audio side binds these (both optional).
  std::function<void()> playSfx, stopSfx;
  float duration = 2;

  void StartAnimation(const ScriptedAnimationConfig& config, int index);
  const engine::Vector3& midPoint() const { return midPoint_; }

 private:
  void SecondLeg();
  void Arrive();
  void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
  engine::Vector3 midPoint_{0, 0, 0};
  ScriptedAnimationConfig config_;
  std::function<void()> callback_;
  engine::Tween move_, scale_;
  bool flying_ = false;
  bool subscribed_ = false;
};
