#pragma once
// The executable's flags.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
  bool developer = false;  // debug builds only: a release build refuses the flag
  // The bot's hand, 0 (clumsy) to 1 (faultless); empty: its usual hand. Several, or "default",
  // only for --balance, which compares them.
  std::vector<std::string> botSkills;
  bool stats = false;  // a stats line per match; the run ends when the career is won
  // Career tournaments from 1: with --autoplay, start at the first and end once it is won; with
  // --balance, the range measured. 0: a fresh career.
  int tournamentFirst = 0, tournamentLast = 0;
  bool balance = false;
  int seeds = 20;
  int jobs = 6;
  std::string plot;
  std::string record;  // write the run as a replay to this file
  std::string replay;  // play this replay back instead of a run
  int speed = 1;       // a replay in a window: 1x, 2x or 4x
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(int argc, const char* const* argv);
std::string UsageText();

}  // namespace netkick::app
