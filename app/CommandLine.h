#pragma once
// The executable's flags.
#include <cstdint>
#include <optional>
#include <string>

namespace netkick::app {

struct Options {
  bool headless = false;
  bool autoplay = false;
  int matches = 0;  // 0: play on until quit
  std::optional<uint64_t> seed;
  std::string dataDir;
  std::string assetsDir;
  std::string scene;
  std::string screenshot;
  int frames = 0;  // 0: run until quit (or, with --screenshot, a default)
  int windowWidth = 540;
  int windowHeight = 960;
  bool fullscreen = false;
  bool resetProgress = false;
  bool help = false;
  bool version = false;
  bool verbose = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(int argc, const char* const* argv);
std::string UsageText();

}  // namespace netkick::app
