/*
 * Hands out and takes back slots of the handle table; a freed slot is reused, and its raised
 * generation makes old handles to it miss.
 */
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
namespace {
std::vector<uint32_t>& FreeList() {
  static std::vector<uint32_t> free;
  return free;
}
size_t g_live = 0;
}  // namespace

HandleId HandleTable::Register(Trackable* target) {
  auto& slots = slots_;
  if (slots.empty()) slots.push_back({});
  auto& free = FreeList();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[index].target = target;
  ++g_live;
  return HandleId{index, slots[index].generation};
}

void HandleTable::Release(HandleId id) {
  auto& slots = slots_;
  // A second release of the same handle stops here, as the first changed the generation.
  if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
  slots[id.index].target = nullptr;
  // Skips 0 when the counter wraps, since 0 marks an empty handle.
  if (++slots[id.index].generation == 0) slots[id.index].generation = 1;
  FreeList().push_back(id.index);
  --g_live;
}

size_t HandleTable::LiveCount() { return g_live; }

}  // namespace engine
