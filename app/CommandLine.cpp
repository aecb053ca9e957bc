#include "app/CommandLine.h"

#include <charconv>
#include <cstring>

namespace netkick::app {
namespace {
bool ParseInt(const std::string& s, long long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

std::string UsageText() {
  return "Usage: netkick [options]\n"
         "  --headless             run without a window, renderer or sound\n"
         "  --autoplay             a bot plays the user's side\n"
         "  --matches N            play N career matches, then quit\n"
         "  --seed S               seed for every random draw\n"
         "  --data-dir DIR         folder for the save store and the log\n"
         "  --assets DIR           folder of the game's data (default: found beside the build)\n"
         "  --scene NAME           start in this scene instead of the title\n"
         "  --screenshot FILE      write the last frame to a PNG (with --frames N)\n"
         "  --frames N             run N frames, then quit\n"
         "  --window WxH           window size in pixels (default 540x960)\n"
         "  --fullscreen           fill the screen\n"
         "  --reset-progress       developer: erase every saved key, then quit\n"
         "  --verbose              echo every log line to the terminal\n"
         "  --help                 this text\n"
         "  --version              the game's version\n";
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  ParseResult r;
  Options& o = r.options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= argc) {
        r.error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    auto number = [&](long long lo, long long hi, long long& out) -> bool {
      std::string v;
      if (!value(v)) return false;
      if (!ParseInt(v, out) || out < lo || out > hi) {
        r.error = a + " expects a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got '" + v + "'";
        return false;
      }
      return true;
    };
    long long n = 0;
    if (a == "--headless") o.headless = true;
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--reset-progress") o.resetProgress = true;
    else if (a == "--verbose") o.verbose = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--matches") { if (!number(1, 100000, n)) return r; o.matches = static_cast<int>(n); }
    else if (a == "--frames") { if (!number(1, 100000000, n)) return r; o.frames = static_cast<int>(n); }
    else if (a == "--seed") {
      std::string v;
      if (!value(v)) return r;
      unsigned long long s = 0;
      auto res = std::from_chars(v.data(), v.data() + v.size(), s);
      if (res.ec != std::errc() || res.ptr != v.data() + v.size()) { r.error = "--seed expects a whole number, got '" + v + "'"; return r; }
      o.seed = s;
    }
    else if (a == "--data-dir") { if (!value(o.dataDir)) return r; }
    else if (a == "--assets") { if (!value(o.assetsDir)) return r; }
    else if (a == "--scene") { if (!value(o.scene)) return r; }
    else if (a == "--screenshot") { if (!value(o.screenshot)) return r; }
    else if (a == "--window") {
      std::string v;
      if (!value(v)) return r;
      auto x = v.find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 64 || h < 64 ||
          w > 16384 || h > 16384) {
        r.error = "--window expects WIDTHxHEIGHT (64 to 16384 each), got '" + v + "'";
        return r;
      }
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
    } else {
      r.error = "unknown option '" + a + "'";
      return r;
    }
  }
  return r;
}

}  // namespace netkick::app
