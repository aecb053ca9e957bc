#pragma once
// Fills a container with one card slot per card of its pool, in order, each showing its card.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

class CardPoolSO;
class CardUISlot;

class CardUISpawner : public engine::Component {
 public:
  // The slot template: makes the slot for the card at `index` under this object.
  std::function<CardUISlot*(int index)> slotTemplate;
  CardPoolSO* _pool = nullptr;

  // Runs once (at start, or earlier when a screen needs its slots while it is being built).
  const std::vector<CardUISlot*>& Spawn();
  void Start() override { Spawn(); }
  bool WantsUpdate() const override { return false; }

 private:
  bool spawned_ = false;
  std::vector<CardUISlot*> slots_;
};
