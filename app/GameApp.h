#pragma once
// Boots the game from the command line: paths, engine, scenes; then the window or headless loop.
#include "app/CommandLine.h"

namespace netkick::app {

// Returns the process exit code.
int RunGame(const Options& options, const char* argv0);

}  // namespace netkick::app
