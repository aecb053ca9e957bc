#pragma once
// Objects the designer leaves switched off in a scene but that must be on in play carry the
// marker; the controller switches every marked object on when it is created and after every
// scene load.
#include "engine/core/Component.h"

namespace engine {
class Scene;
enum class LoadSceneMode;
}  // namespace engine

class EnableObjectOnStartIdentifier : public engine::Component {
 public:
  bool WantsUpdate() const override { return false; }
};

class EnableObjectsOnStartController : public engine::Component {
 public:
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnDestroy() override;
  static void EnableAll();

 private:
  void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
};
