/*
 * Finds the folders for saved data and for assets, falling back to fixed paths when the platform
 * or the search gives none.
 */
#include "engine/platform/Paths.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace engine {

std::string DefaultDataPath() {
#ifdef __EMSCRIPTEN__
  // The page mounts the browser's storage here before the game starts (web/pre.js).
  return "/save";
#endif
  char* p = SDL_GetPrefPath("Netkick", "Netkick");
  std::string path = p ? p : "./netkick-data/";
  SDL_free(p);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  std::error_code ec;
  // A failure lands in ec instead of throwing, and the path is returned either way.
  std::filesystem::create_directories(path, ec);
  return path;
}

std::string FindAssetsPath(const char* argv0) {
  namespace fs = std::filesystem;
  // A variable set to nothing counts as unset.
  if (const char* env = std::getenv("NETKICK_ASSETS"); env && *env) return env;
  std::error_code ec;
  if (argv0) {
    fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
    // Climbs from the executable's folder and stops before the root.
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
      if (fs::exists(dir / "assets" / "data", ec)) return (dir / "assets").string();
    }
  }
  return NETKICK_DEFAULT_ASSETS_DIR;
}

}  // namespace engine
