// Replay files from outside: any text is either read whole or refused with a message, and what
// is read writes back and reads again as the same replay.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/input/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto replay = engine::Replay::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!replay) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  auto again = engine::Replay::Parse(replay->Write(), error);
  if (!again || again->frames != replay->frames || again->store.size() != replay->store.size() ||
      again->endFrame != replay->endFrame || again->stateHash != replay->stateHash)
    __builtin_trap();
  return 0;
}
