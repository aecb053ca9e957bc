#pragma once
// Writes the process's resident memory to the log every second of game time: "Memory Usage: 212MB".
// There is no managed heap to collect first; resident memory is what a phone counts against us.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class MemoryUsageTracker : public engine::Component {
 public:
  static std::string Line(uint64_t residentBytes);

  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Track();
};
