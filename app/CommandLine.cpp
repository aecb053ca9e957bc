/*
 * Turns the argument vector into an Options value, or into an error text at the first argument it
 * cannot accept. One loop walks the arguments from left to right, and an option that takes a value
 * consumes the next argument through shared helpers, so a repeated option keeps its last value.
 * Checks that compare several options wait until the loop is done and so do not depend on their
 * order. The options may be partly filled when an error is set, so a caller has to look at the
 * error first.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace netkick::app {
namespace {
// The whole string must be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves r.ptr short of the end and fails. Empty text, a leading plus sign or space, and a
// value too big for long long fail too. A minus sign passes, so callers check the range.
bool ParseInt(const std::string& s, long long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

// The adjacent literals join into one string, which lets the preprocessor drop the --developer
// line from a build that refuses it. The defaults quoted here repeat the initialisers in Options
// and must change with them.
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
#if NETKICK_DEVELOPER_TOOLS
         "  --developer            the debug panel, cheat keys, screenshot key and readouts\n"
#endif
         "  --bot-skill X          the bot's hand, 0 (clumsy) to 1 (faultless); default: its usual\n"
         "  --stats                with --autoplay: a stats line per match\n"
         "  --tournament T         with --autoplay: start the career at tournament T, stop once it is won\n"
         "  --balance              play many bot careers at once and print their figures; with\n"
         "                         --tournament A-B (or all) per tournament, else whole careers;\n"
         "                         --seeds N (20), --jobs J (6), --seed S (first seed, 1),\n"
         "                         --matches N (budget per run), --bot-skill LIST (e.g. default,0.9),\n"
         "                         --plot FILE (win rate per tournament as a PNG)\n"
         "  --record FILE          write the run as a replay (seed, versions, saved store, every input)\n"
         "  --replay FILE          play a replay back (headless or in a window) and check its end state\n"
         "  --speed N              a replay in a window: 1, 2 or 4 times as fast (keys 1, 2, 4; a tap)\n"
         "  --help                 this text\n"
         "  --version              the game's version\n";
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  ParseResult r;
  Options& o = r.options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Advances the loop's own i, so the loop does not read the value again as an option. The next
    // argument is taken even if it starts with a dash, which lets a negative number reach the
    // range check.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= argc) {
        r.error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    // Both bounds are inclusive and tested on the long long, so the callers' casts to int lose
    // nothing.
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
    else if (a == "--developer") {
#if NETKICK_DEVELOPER_TOOLS
      o.developer = true;
#else
      r.error = "--developer is refused: a release build has no developer tools (they are in debug builds)";
      return r;
#endif
    }
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--matches") { if (!number(1, 100000, n)) return r; o.matches = static_cast<int>(n); }
    else if (a == "--frames") { if (!number(1, 100000000, n)) return r; o.frames = static_cast<int>(n); }
    else if (a == "--seed") {
      // Parsed apart from ParseInt because a seed may use all 64 unsigned bits, more than long
      // long holds; an unsigned from_chars also refuses a minus sign.
      std::string v;
      if (!value(v)) return r;
      unsigned long long s = 0;
      auto res = std::from_chars(v.data(), v.data() + v.size(), s);
      if (res.ec != std::errc() || res.ptr != v.data() + v.size()) { r.error = "--seed expects a whole number, got '" + v + "'"; return r; }
      // The field is optional, so seed 0 counts as given and does not fall back to the clock.
      o.seed = s;
    }
    else if (a == "--stats") o.stats = true;
    else if (a == "--balance") o.balance = true;
    else if (a == "--seeds") { if (!number(1, 10000, n)) return r; o.seeds = static_cast<int>(n); }
    else if (a == "--jobs") { if (!number(1, 64, n)) return r; o.jobs = static_cast<int>(n); }
    else if (a == "--plot") { if (!value(o.plot)) return r; }
    else if (a == "--record") { if (!value(o.record)) return r; }
    else if (a == "--replay") { if (!value(o.replay)) return r; }
    else if (a == "--speed") {
      if (!number(1, 4, n)) return r;
      // The range check lets 3 through, but only 1, 2 and 4 are speeds.
      if (n == 3) { r.error = "--speed expects 1, 2 or 4, got '3'"; return r; }
      o.speed = static_cast<int>(n);
    }
    else if (a == "--bot-skill") {
      std::string v;
      if (!value(v)) return r;
      o.botSkills.clear();
      size_t start = 0;
      // With <= an empty last item is still seen: "0.5," leaves start at 4, the length, so the
      // item is "" and is refused instead of silently dropped.
      while (start <= v.size()) {
        size_t comma = v.find(',', start);
        std::string item = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        char* end = nullptr;
        const double x = std::strtod(item.c_str(), &end);
        // strtod gives 0 for empty text, hence the separate test, and *end catches trailing
        // characters. The negated range also refuses "nan", for which both comparisons are false.
        if (item != "default" && (item.empty() || *end != '\0' || !(x >= 0 && x <= 1))) {
          r.error = "--bot-skill expects numbers from 0 to 1 (or default), got '" + item + "'";
          return r;
        }
        o.botSkills.push_back(item);
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    }
    else if (a == "--tournament") {
      std::string v;
      if (!value(v)) return r;
      long long first = 0, last = 0;
      // "all" gives 1 to 12, "4" gives 4 to 4 and "3-5" gives 3 to 5; the comma expressions assign
      // and then yield true. "-3" splits at its first character, and the empty left half fails to
      // parse.
      auto dash = v.find('-');
      bool ok = v == "all" ? (first = 1, last = 12, true)
                : dash == std::string::npos ? ParseInt(v, first) && (last = first, true)
                                            : ParseInt(v.substr(0, dash), first) && ParseInt(v.substr(dash + 1), last);
      // Only the form is checked here; whether a single run's tournament exists is found out by
      // PrepareCareerAt, once the data is loaded.
      if (!ok || first < 1 || last < first || last > 1000) {
        r.error = "--tournament expects T, A-B or all (tournaments count from 1), got '" + v + "'";
        return r;
      }
      o.tournamentFirst = static_cast<int>(first);
      o.tournamentLast = static_cast<int>(last);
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
      // The split is at the first lowercase x, so "540x960x2" fails on its second half, "960x2".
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
  // Outside --balance an empty list stands for the usual hand, so a lone "default" is cleared;
  // StartAutoplay passes the first entry to std::stof, which cannot read that word. A
  // tournamentFirst above 0 means the option was given, since the parser refuses anything below 1.
  if (!o.balance && o.botSkills.size() > 1) r.error = "--bot-skill takes one value outside --balance";
  else if (!o.balance && !o.botSkills.empty() && o.botSkills[0] == "default") o.botSkills.clear();
  else if (!o.balance && o.tournamentLast != o.tournamentFirst) r.error = "--tournament takes one tournament outside --balance";
  else if (!o.record.empty() && !o.replay.empty()) r.error = "--record and --replay do not go together";
  else if (!o.replay.empty() && (o.autoplay || o.balance || o.tournamentFirst > 0 || !o.scene.empty() || o.seed))
    r.error = "--replay plays the recorded run: --autoplay, --balance, --tournament, --scene and --seed do not apply";
  else if (!o.record.empty() && (o.balance || o.tournamentFirst > 0))
    r.error = "--record cannot record --balance or --tournament runs (they change the store before the run starts)";
  return r;
}

}  // namespace netkick::app
