#pragma once
#include <string>

namespace engine {
// The platform's folder for this game's saves and logs (created if missing).
std::string DefaultDataPath();
// The assets folder: $NETKICK_ASSETS, else "assets" beside the executable's build tree, else
// the folder the build copied them to.
std::string FindAssetsPath(const char* argv0);
}  // namespace engine
