/*
 * Holds the running tweens and moves them forward once a frame. Tweens made during that pass wait
 * in a second list and join after it, when finished and adopted ones are dropped. Killing only
 * marks a tween, so counts must skip dead entries still listed.
 */
#include "engine/ui/TweenSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/TweenCore.h"
#include "engine/ui/UISystem.h"

namespace engine {

TweenSystem* TweenSystem::Get() {
  UISystem::Get();
  return Engine::Current().GetSystem<TweenSystem>();
}

void TweenSystem::Add(std::shared_ptr<detail::TweenCore> core) {
  (updating_ ? added_ : tweens_).push_back(std::move(core));
}

void TweenSystem::AfterUpdate() {
  updating_ = true;
  const float game = Time::deltaTime(), real = Time::unscaledDeltaTime();
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // This reference stays valid through Advance because Add sends new tweens to added_ meanwhile;
    // growing tweens_ here could move its elements.
    auto& t = tweens_[i];
    if (t->inSequence) continue;
    t->Advance(t->time == TweenTime::Real ? real : game);
  }
  updating_ = false;
  std::erase_if(tweens_, [](const auto& t) { return t->inSequence || t->Finished() || t->TargetGone(); });
  tweens_.insert(tweens_.end(), added_.begin(), added_.end());
  added_.clear();
}

size_t TweenSystem::activeCount() const {
  size_t n = 0;
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (!t->inSequence && !t->Finished() && !t->TargetGone()) ++n;
  return n;
}

int TweenSystem::KillTarget(const void* target, bool complete) {
  // Unbound tweens have a null key and would all match.
  if (!target) return 0;
  int n = 0;
  auto killIn = [&](std::vector<std::shared_ptr<detail::TweenCore>>& list) {
    // A copy: completing a tween runs callbacks that may start new ones.
    auto copy = list;
    for (auto& t : copy)
      if (t->targetKey == target && !t->Finished()) {
        t->Kill(complete);
        ++n;
      }
  };
  killIn(tweens_);
  killIn(added_);
  return n;
}

}  // namespace engine
