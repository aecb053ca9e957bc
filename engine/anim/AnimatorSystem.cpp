/*
 * Steps the registered animators in the order they were added, giving each scaled or real frame
 * time; removal only empties a slot, and empty slots are swept out after the loop.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {

AnimatorSystem* AnimatorSystem::Get() {
  return &Engine::Current().System<AnimatorSystem>();
}

void AnimatorSystem::Add(Animator* animator) { animators_.push_back(Ref<Animator>(animator)); }

void AnimatorSystem::Remove(Animator* animator) {
  Ref<Animator> r(animator);
  // Emptied rather than erased, so a removal made during an animator's Advance does not shift the
  // slots AfterUpdate is walking.
  for (auto& a : animators_)
    if (a == r) a.Reset();
}

void AnimatorSystem::AfterUpdate() {
  float scaled = Time::deltaTime();
  float real = Time::unscaledDeltaTime();
  // Animators created by an event handler start next frame; removed ones leave empty slots.
  for (size_t i = 0, n = animators_.size(); i < n; ++i) {
    Animator* a = animators_[i].Get();
    if (a && a->isActiveAndEnabled()) a->Advance(a->useUnscaledTime ? real : scaled);
  }
  animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return !r; }),
                   animators_.end());
}

}  // namespace engine
