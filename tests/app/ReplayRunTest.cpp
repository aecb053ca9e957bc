// --record and --replay as a developer runs them: a recorded bot run plays back to the same
// state hash headless and in a window, and replays this game cannot play are refused with the
// reason.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

using netkick::testing::RunProcess;
using netkick::testing::TempDir;

namespace replay_run_test {

// Returns the whole text, or an empty string if the file cannot be opened.
std::string Read(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before a child
// process opens it.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// The state hash a run printed after `before`, or "".
std::string StateOf(const std::string& output, const char* before) {
  // The marker "[state " is 7 characters and the hash 16, so 23 characters must remain after its
  // start; a cut-off line gives "" instead of a short hash. A missing prefix also ends in "",
  // because npos is carried through.
  const size_t at = output.find(before);
  const size_t state = at == std::string::npos ? at : output.find("[state ", at);
  return state == std::string::npos || state + 23 > output.size() ? "" : output.substr(state + 7, 16);
}

// Records one bot run for the whole suite, as playing it again for each test would cost time.
// Tests share the file and must leave it unchanged; altered or shorter recordings go under other
// names in the same folder. Each test that uses the recording first asserts its exit code, so a
// failed recording is reported as such.
class ReplayRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    data = new TempDir;
    file = data->file("run.jsonl");
    recorded = RunProcess({NETKICK_APP_BINARY, "--headless", "--autoplay", "--frames", "1500", "--seed", "11", "--record",
                           file, "--data-dir", data->path()});
  }
  static void TearDownTestSuite() {
    delete data;
    data = nullptr;
  }
  // A pointer, so that the folder is created and deleted with the suite and not during static
  // initialisation and exit.
  static inline TempDir* data = nullptr;
  static inline std::string file;
  static inline netkick::testing::ProcessResult recorded;
};

TEST_F(ReplayRunTest, ARecordedRunPlaysBackToTheSameStateHeadless) {
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  const std::string hash = StateOf(recorded.output, "recorded 1500 frames");
  // An empty hash here means the recording printed no state, which would make the comparison below
  // meaningless.
  ASSERT_FALSE(hash.empty()) << recorded.output;
  auto r = RunProcess({NETKICK_APP_BINARY, "--headless", "--replay", file, "--data-dir", data->path()});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // One search checks three things: that no frame was lost, that the replay ended in the expected
  // state, and that the state stored in the file is that same one.
  EXPECT_NE(r.output.find("replayed 1500 of 1500 frames [state " + hash + "]; recorded [state " + hash + "]: the same"),
            std::string::npos)
      << r.output;
}

// A shorter run: drawing is slow in a sanitizer build. It still holds the title's taps.
TEST_F(ReplayRunTest, ARecordedRunPlaysBackToTheSameStateInAWindow) {
  const std::string shortRun = data->file("short.jsonl");
  auto rec = RunProcess({NETKICK_APP_BINARY, "--headless", "--autoplay", "--frames", "300", "--seed", "11", "--record",
                         shortRun, "--data-dir", data->path()});
  ASSERT_EQ(rec.exitCode, 0) << rec.output;
  // SDL's offscreen and dummy drivers let the windowed path run without a display or sound device.
  // Leak detection is turned off for this child process alone.
  auto r = RunProcess({NETKICK_APP_BINARY, "--replay", shortRun, "--speed", "4", "--data-dir", data->path()},
                      {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"});
  // Must come before the exit code check, or a machine without graphics would fail instead of
  // skipping.
  if (r.output.find("no window could be opened") != std::string::npos) GTEST_SKIP() << "this machine cannot draw";
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find(": the same"), std::string::npos) << r.output;
}

TEST_F(ReplayRunTest, ReplaysOfOtherDataOrAnotherVersionOrBrokenFilesAreRefused) {
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  const std::string text = Read(file);
  // Each case swaps the first match of one piece of text and leaves the file well-formed JSON, so
  // the refusal is about the value. Inserting 0 after the opening quote alters the data value
  // whatever it was; in the last case the old end value moves to a key "x".
  struct Case {
    std::string from, to, says;
  } cases[] = {
      {R"("data":")", R"("data":"0)", "recorded with other designer data"},
      {R"("version":")", R"("version":"0.0.0-old)", "it was recorded by netkick 0.0.0-old"},
      {R"("netkick_replay":1)", R"("netkick_replay":"one")", "'netkick_replay' is not a whole number"},
      {R"({"end")", R"({"end":"soon","x")", "'end' is not a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    std::string changed = text;
    const size_t at = changed.find(c.from);
    // If the recording's format changes and the text is gone, the test stops here; replacing at
    // npos would throw.
    ASSERT_NE(at, std::string::npos);
    changed.replace(at, c.from.size(), c.to);
    // The same file is overwritten for each case, since opening it for writing truncates it.
    const std::string bad = data->file("bad.jsonl");
    Write(bad, changed);
    auto r = RunProcess({NETKICK_APP_BINARY, "--headless", "--replay", bad, "--data-dir", data->path()});
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("cannot replay " + bad + ": "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
  // This name is never written, so the refusal comes from opening the file and not from its
  // contents.
  auto missing = RunProcess({NETKICK_APP_BINARY, "--headless", "--replay", data->file("none.jsonl"), "--data-dir", data->path()});
  EXPECT_EQ(missing.exitCode, 2) << missing.output;
  EXPECT_NE(missing.output.find("cannot read it"), std::string::npos) << missing.output;
}

TEST(ReplayCommandLine, RefusesRunsThatCannotBeReplayed) {
  // Speeds are refused in two ways: 8 lies outside the range, while 3 is inside it but is not one
  // of the accepted steps.
  struct Case {
    std::vector<const char*> args;
    const char* says;  // "" when understood
  } cases[] = {
      {{"--replay", "r.jsonl", "--speed", "2"}, ""},
      {{"--headless", "--autoplay", "--record", "r.jsonl"}, ""},
      {{"--record", "a", "--replay", "b"}, "do not go together"},
      {{"--replay", "a", "--seed", "3"}, "--replay plays the recorded run"},
      {{"--replay", "a", "--autoplay"}, "--replay plays the recorded run"},
      {{"--record", "a", "--autoplay", "--tournament", "2"}, "--record cannot record"},
      {{"--speed", "3"}, "1, 2 or 4"},
      {{"--speed", "8"}, "from 1 to 4"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"netkick"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    auto r = netkick::app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    SCOPED_TRACE(c.says);
    // Accepted lines need their own branch: searching for an empty text succeeds in any message,
    // so an unexpected error would pass.
    if (*c.says == '\0') EXPECT_EQ(r.error, "");
    else EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
}

}  // namespace replay_run_test
