/*
 * Logs memory from an endless routine that waits before its first line; the division drops
 * fractions, so 1.9 units of 1048576 bytes read as 1MB.
 */
#include "game/framework/debug/MemoryUsageTracker.h"

#include "engine/core/Application.h"
#include "game/framework/log/Logger.h"

std::string MemoryUsageTracker::Line(uint64_t residentBytes) { return "Memory Usage: " + std::to_string(residentBytes / 1048576) + "MB"; }

void MemoryUsageTracker::Start() { StartRoutine(Track()); }

engine::Routine MemoryUsageTracker::Track() {
  for (;;) {
    co_await engine::Wait::Seconds(1);
    Tarnel::Logger::Log(Line(engine::Application::residentMemoryBytes()));
  }
}
