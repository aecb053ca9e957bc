// Replays at the input boundary: what the recorder hears comes back from the replay source at
// the same frames, the file format writes and reads back whole, and outside files that are
// broken or hostile are refused with a message naming the line.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Replay.h"
#include "engine/input/ReplayInput.h"
#include "engine/input/ScriptedInput.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace replay_test {

// Fills the replay with values that are easy to lose in text: integers too wide for a double,
// fractions without a short decimal form, a tiny exponent, and text with non-ASCII letters, quotes
// and a line break.
Replay Sample() {
  Replay r;
  r.version = "1.2.3";
  r.dataVersion = "00000000deadbeef";
  // This is 2^64 - 1; passing through a double on the way would round it to another number.
  r.seed = 18446744073709551615ull;
  r.language = "pt-BR";
  r.reason = "match";
  r.watchFrom = 3;
  // An entry has a slot for each type of value and fills the one its type names: -7 in the integer
  // slot, 0.1 in the float slot, the name in the text slot.
  r.store = {{"coins", PreferenceType::Int, -7, 0, ""},
             {"volume", PreferenceType::Float, 0, 0.1f, ""},
             {"name", PreferenceType::Text, 0, 0, "Jo\xc3\xa3o \"quoted\"\n"}};
  r.frames = {{1, {{0, 5, {540.25f, 1.0f / 3.0f}}}}, {4, {{1, 5, {-1e-7f, 1919.9f}}, {7, 42, {0, 0}}}}};
  r.endFrame = 9;
  // The leading zero digit matters: the parser demands 16 hexadecimal digits, so a writer that
  // dropped it would produce a file that cannot be read back.
  r.stateHash = 0x0123456789abcdefull;
  return r;
}

}  // namespace replay_test

TEST(ReplayFormat, WritesAndReadsBackWhole) {
  const Replay r = replay_test::Sample();
  std::string error;
  auto back = Replay::Parse(r.Write(), error);
  // Stops here on failure, since the lines below read through the result.
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->version, r.version);
  EXPECT_EQ(back->dataVersion, r.dataVersion);
  EXPECT_EQ(back->seed, r.seed);
  EXPECT_EQ(back->language, r.language);
  EXPECT_EQ(back->reason, r.reason);
  EXPECT_EQ(back->watchFrom, r.watchFrom);
  EXPECT_EQ(back->store, r.store);
  EXPECT_EQ(back->frames, r.frames);  // floats bit for bit
  EXPECT_EQ(back->endFrame, r.endFrame);
  EXPECT_EQ(back->stateHash, r.stateHash);
}

TEST(ReplayFormat, RefusesBrokenOrHostileFiles) {
  const std::string good = replay_test::Sample().Write();
  // The first line of a good file, with its line break. The broken files are built on it, so each
  // gets past the header check and fails at the part it spoils.
  const std::string header = good.substr(0, good.find('\n') + 1);
  const std::string store = "{\"store\":[]}\n";
  // Ends at frame 9, so an event at frame 10 comes too late. The header says to watch from frame
  // 3, which is why the case that ends at frame 1 is refused for its 'from'.
  const std::string end = "{\"end\":9}\n";
  struct Case {
    std::string text;
    std::string says;
  } cases[] = {
      {"", "empty"},
      {"hello\n", "line 1: it is not one JSON object"},
      {"{\"a\":1}\n", "not a replay file"},
      {"{\"netkick_replay\":2}\n", "format is 2"},
      {header, "cut short"},
      {good.substr(0, good.size() / 2), "line"},
      {header + store + "{\"f\":3,\"e\":[[\"down\",0,1,1]]}\n{\"f\":2,\"e\":[[\"up\",0,1,1]]}\n" + end, "increasing order"},
      {header + store + "{\"f\":0,\"e\":[[\"down\",0,1,1]]}\n" + end, "increasing order"},
      {header + store + "{\"f\":1,\"e\":[[\"fly\",0,1,1]]}\n" + end, "kind"},
      {header + store + "{\"f\":1,\"e\":[[\"down\",0,1e300,1]]}\n" + end, "out of range"},
      {header + store + "{\"f\":1,\"e\":[[\"down\",99999999,1,1]]}\n" + end, "id"},
      {header + store + "{\"f\":1,\"e\":[[\"down\",0,1]]}\n" + end, "[kind, id, x, y]"},
      {header + store + "{\"f\":10,\"e\":[[\"down\",0,1,1]]}\n" + end, "after the end"},
      {header + "{\"store\":[[\"k\",\"i\",\"x\"]]}\n" + end, "the value of 'k'"},
      {header + "{\"store\":[[\"k\",\"q\",1]]}\n" + end, "not i, f or s"},
      {header + store + end + end, "more after the end"},
      {header + store + "{\"end\":9,\"hash\":\"xyz\"}\n", "16 hexadecimal"},
      {header + store + "{\"end\":1}\n", "'from' is after the end"},
      {std::string(Replay::kMaxBytes + 1, ' '), "larger than"},
  };
  for (const Case& c : cases) {
    // Cut to 120 characters because the last case is a text one byte over the size limit.
    SCOPED_TRACE(c.text.substr(0, 120));
    std::string error;
    EXPECT_FALSE(Replay::Parse(c.text, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

class ReplayInputTest : public EngineTest {};

// The recorder hears the events of every source at the frames that read them; played back,
// the same touches come at the same frames.
TEST_F(ReplayInputTest, PlaysBackWhatWasRecordedAtTheSameFrames) {
  InputRecorder recorder;
  recorder.Attach();
  auto script = ScriptedInput::Install();
  script->Swipe({100, 100}, {100, 400}, 0.1f);
  // Pushed straight into the input system, not through the script, so that the recording has to
  // gather events from two origins.
  InputSystem::Get()->Push({InputEvent::Kind::KeyDown, static_cast<int>(KeyCode::Space), {}});
  std::vector<std::vector<Touch>> seen;
  // Twelve frames at 1/60 s are 0.2 s, twice the length of the swipe, so its end is recorded too.
  for (int i = 0; i < 12; ++i) {
    Step();
    seen.push_back(Input::touches());
  }
  recorder.Detach();
  const auto frames = recorder.frames();
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.front().frame, 1u);

  // The old engine is destroyed first; assigning the new one directly would construct it while the
  // old one was still alive.
  engine_.reset();
  engine_ = std::make_unique<Engine>();
  ReplayInput::Install(frames);
  // If this got through, finger 9 would show up as one touch too many in the size check below.
  InputSystem::Get()->Push({InputEvent::Kind::FingerDown, 9, {1, 1}});  // the platform is turned away
  for (int i = 0; i < 12; ++i) {
    Step();
    const auto& now = Input::touches();
    // Stops the test on a mismatch, so the loop below cannot index past the recorded touches.
    ASSERT_EQ(now.size(), seen[i].size()) << "frame " << i + 1;
    for (size_t t = 0; t < now.size(); ++t) {
      EXPECT_EQ(now[t].fingerId, seen[i][t].fingerId);
      EXPECT_EQ(now[t].phase, seen[i][t].phase);
      EXPECT_EQ(now[t].position, seen[i][t].position);
    }
    if (i == 0) {
      EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    }
  }
}
