#pragma once
// Advances every running tween once per frame, in the engine's AfterUpdate hook, by game
// time or real time as each asks.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

namespace detail {
struct TweenCore;
}

class TweenSystem : public EngineSystem {
 public:
  static TweenSystem* Get();  // of the current engine (installs the UI systems)
  void Add(std::shared_ptr<detail::TweenCore> core);
  void AfterUpdate() override;
  size_t activeCount() const;
  // Kills the tweens bound to a target; returns how many.
  int KillTarget(const void* target, bool complete);

 private:
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  std::vector<std::shared_ptr<detail::TweenCore>> added_;
  bool updating_ = false;
};

}  // namespace engine
