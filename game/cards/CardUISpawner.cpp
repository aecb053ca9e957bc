/*
 * Builds the pool's slots on the first Spawn that has both a pool and a template; later calls
 * return the same list.
 */
#include "game/cards/CardUISpawner.h"

#include "game/cards/CardPoolSO.h"
#include "game/cards/CardUISlot.h"

const std::vector<CardUISlot*>& CardUISpawner::Spawn() {
  if (spawned_ || !_pool || !slotTemplate) return slots_;
  spawned_ = true;
  int index = 0;
  for (CardParameters* card : _pool->CardsList()) {
    // The index advances even when no slot is made, so it stays the card's position in the pool.
    CardUISlot* slot = slotTemplate(index++);
    if (!slot) continue;
    slot->SetCard(card);
    slots_.push_back(slot);
  }
  return slots_;
}
