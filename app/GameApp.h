#pragma once
// Boots the game from the command line: paths, engine, scenes; then the window or headless loop.
#include <cstdint>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/input/Replay.h"

namespace engine {
class Engine;
}

namespace netkick::app {

// Returns the process exit code.
int RunGame(const Options& options, const char* argv0);

// A fresh engine with the log file, the designer data and the scenes, as a launch makes it;
// 0, or the exit code of a start refused (the reason logged and on stderr).
int BootGame(bool headless, std::unique_ptr<engine::Engine>& eng);

// What a run starts from, read before anything of the run can change the store.
engine::Replay StartOfRun(uint64_t seed, const std::string& scene);
// Keeps the run's replays from its first frame (ReplayKeeper).
void StartKeeping(engine::Replay start, bool keepMatches, const std::string& record);

}  // namespace netkick::app
