#pragma once
// Advances every active animator once per frame, after Update and the due routines, in
// creation order.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;

class AnimatorSystem : public EngineSystem {
 public:
  static AnimatorSystem* Get();  // of the current engine; created on first use

  void Add(Animator* animator);
  void Remove(Animator* animator);
  size_t count() const { return animators_.size(); }

  void AfterUpdate() override;

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
