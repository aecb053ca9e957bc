/*
 * Checks clip sampling, clip validation and the timing of clip events. The plain tests parse a
 * clip from JSON and sample its tracks or catch the DataError. The ClipEventTest ones play a
 * one-state controller through an Animator, with a recorder noting the frame in which each event
 * arrives. An event belongs to the frame whose time span covers it, so the tests vary frame
 * lengths and compare against running sums of those lengths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/anim/AnimationClip.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::ControllerFromText;
using netkick::testing::EngineTest;
using netkick::testing::EventRecorder;
using netkick::testing::MakeModel;

namespace {

// One state playing a clip with events at 0, 0.25 (twice), 0.5 and the clip's very end.
std::string EventController(bool loop) {
  // The events are listed out of time order, so the expected order a, b1, b2, c, end requires
  // ordering by time, with the two at 0.25 keeping their listed order. The arm rises from 0 to 2
  // over one second, so its y is twice the clip time.
  return std::string(R"({
    "clips": [{"name": "swing", "length": 1.0, "loop": )") + (loop ? "true" : "false") + R"(,
      "tracks": [{"node": "arm", "keys": [{"t": 0, "pos": [0, 0, 0]}, {"t": 1, "pos": [0, 2, 0]}]}],
      "events": [{"time": 0.5, "name": "c"}, {"time": 0.25, "name": "b1"}, {"time": 0.0, "name": "a"},
                 {"time": 0.25, "name": "b2"}, {"time": 1.0, "name": "end"}]}],
    "states": [{"name": "Swing", "clip": "swing"}]
  })";
}

class ClipEventTest : public EngineTest {
 protected:
  // Call this first in a test: both pointers are null until then, because each test picks its own
  // controller.
  Animator* MakeAnimator(const std::string& json) {
    SceneObject* model = MakeModel({"arm"});
    animator = model->AddComponent<Animator>();
    animator->SetController(ControllerFromText(json));
    recorder = model->AddComponent<EventRecorder>();
    recorder->Listen(animator, {"a", "b1", "b2", "c", "end"});
    return animator;
  }
  Animator* animator = nullptr;
  EventRecorder* recorder = nullptr;
};

}  // namespace

TEST(AnimationClipTest, KeysInterpolateByModeAndHoldOutsideTheirRange) {
  auto clip = AnimationClip::FromData(DataReader::FromText(R"({"name": "k", "length": 2, "tracks": [
      {"node": "lin", "keys": [{"t": 0.5, "pos": [0, 0, 0]}, {"t": 1.5, "pos": [2, 0, 0]}]},
      {"node": "step", "interpolation": "step", "keys": [{"t": 0, "pos": [1, 0, 0], "active": true}, {"t": 1, "pos": [5, 0, 0], "active": false}]},
      {"node": "smooth", "interpolation": "smooth", "keys": [{"t": 0, "pos": [0, 0, 0]}, {"t": 1, "pos": [1, 0, 0]}, {"t": 2, "pos": [2, 0, 0]}]},
      {"node": "turn", "keys": [{"t": 0, "rot": [0, 0, 0]}, {"t": 2, "rot": [0, 90, 0]}]}]})", "k.json"));
  // For "smooth", an inner key's slope is half the difference of its neighbours, and an end key
  // counts as its own missing neighbour. Between t 0 and 1 the slopes are 0.5 and 1, so the
  // midpoint is 0.5 + 0.125 * 0.5 - 0.125 * 1 = 0.4375. "lin" has keys from 0.5 to 1.5, so times 0
  // and 2 read its first and last key.
  struct Case {
    const char* node;
    float time;
    float x;
  } cases[] = {{"lin", 0.0f, 0.0f}, {"lin", 1.0f, 1.0f}, {"lin", 2.0f, 2.0f}, {"step", 0.99f, 1.0f},
               {"step", 1.0f, 5.0f},
               // Catmull-Rom: through every key, easing out of the first and into the last.
               {"smooth", 0.5f, 0.4375f}, {"smooth", 1.0f, 1.0f}, {"smooth", 1.25f, 1.2734375f}, {"smooth", 2.0f, 2.0f}};
  for (const Case& c : cases) {
    NodeSample s;
    clip->FindTrack(c.node)->Sample(c.time, s);
    EXPECT_NEAR(s.position.x, c.x, 1e-4f) << c.node << " at " << c.time;
  }
  NodeSample s;
  // 1.5 lies past the last key at 1, so the flag holds that key's false.
  clip->FindTrack("step")->Sample(1.5f, s);
  EXPECT_FALSE(s.active);
  clip->FindTrack("turn")->Sample(1.0f, s);
  EXPECT_NEAR(ToEulerDegrees(s.rotation).y, 45.0f, 1e-3f);
}

TEST(AnimationClipTest, MalformedClipsNameTheFieldAtFault) {
  // The field is the full path with indexes. Keys at 0.5 then 0.2 are blamed on the second one,
  // and a key that carries no channel at all is blamed on its "t".
  struct Case {
    const char* json;
    const char* field;
  } cases[] = {
      {R"({"name": "x", "length": 0})", "length"},
      {R"({"name": "x", "length": 1, "tracks": [{"node": "a", "keys": [{"t": 0.5, "pos": [0,0,0]}, {"t": 0.2, "pos": [0,0,0]}]}]})",
       "tracks[0].keys[1].t"},
      {R"({"name": "x", "length": 1, "tracks": [{"node": "a", "keys": [{"t": 0.5}]}]})", "tracks[0].keys[0].t"},
      {R"({"name": "x", "length": 1, "events": [{"time": 2, "name": "late"}]})", "events[0].time"},
      {R"({"name": "x", "length": 1, "tracks": [{"node": "a", "interpolation": "cubic", "keys": [{"t": 0, "pos": [0,0,0]}]}]})",
       "tracks[0].interpolation"},
  };
  for (const Case& c : cases) {
    try {
      // Only a DataError is caught, so any other exception type fails the test as well.
      AnimationClip::FromData(DataReader::FromText(c.json, "bad.json"));
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const DataError& e) {
      EXPECT_EQ(e.field(), c.field) << e.what();
    }
  }
}

TEST_F(ClipEventTest, EventsFireOnceInOrderAtTheFrameThatReachesThemWhateverTheFrameTimes) {
  MakeAnimator(EventController(false));
  // Irregular frames, one of them stepping over two event times at once.
  const float frames[] = {0.016f, 0.2f, 0.031f, 0.004f, 0.1f, 0.25f, 0.05f, 0.25f, 0.2f, 0.1f};
  std::vector<double> frameEnd;
  double t = 0;
  for (float dt : frames) {
    Step(1, dt);
    t += dt;
    frameEnd.push_back(t);
  }
  ASSERT_EQ(recorder->names(), (std::vector<std::string>{"a", "b1", "b2", "c", "end"}));
  // Each event arrives in the first frame whose end passes its time (the end event: reaches it).
  long long firstFrame = recorder->hits[0].frame;
  // Event "a" is at time 0 and the first frame ends at 0.016, so its frame number serves as index
  // 0 for the others.
  for (const auto& hit : recorder->hits) {
    size_t expected = 0;
    // Counts the frames that end too early. For b1 at 0.25 the ends 0.016, 0.216 and 0.247 are
    // skipped, leaving index 3, whose frame ends at 0.251. An end exactly on the event time is
    // still too early, except for the end event.
    while (expected < frameEnd.size() && (hit.time < 1.0f ? frameEnd[expected] <= hit.time : frameEnd[expected] < hit.time))
      ++expected;
    EXPECT_EQ(hit.frame - firstFrame, static_cast<long long>(expected)) << hit.name;
  }
}

TEST_F(ClipEventTest, LoopingClipRaisesEveryPassInOrderAcrossTheWrap) {
  MakeAnimator(EventController(true));
  Step(1, 0.2f);   // 0 .. 0.2: a
  Step(1, 0.25f);  // .. 0.45: b1 b2
  Step(1, 0.25f);  // .. 0.7: c
  Step(1, 0.25f);  // .. 0.95
  Step(1, 0.1f);   // .. 1.05: end, then the next pass's a
  EXPECT_EQ(recorder->names(), (std::vector<std::string>{"a", "b1", "b2", "c", "end", "a"}));
  // Ten further passes of 0.1 s frames: every pass raises each event exactly once.
  recorder->hits.clear();
  // Covers 1.05 s to 11.05 s: "a" and "end" fall due at 2, 3 and so on to 11, and b1 from 1.25 to
  // 10.25, ten times each.
  Step(100, 0.1f);
  std::map<std::string, int> counts;
  for (const auto& h : recorder->hits) ++counts[h.name];
  EXPECT_EQ(counts["a"], 10);
  EXPECT_EQ(counts["b1"], 10);
  EXPECT_EQ(counts["end"], 10);
  // Normalized time keeps counting passes of a loop instead of wrapping to below 1.
  EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 11.05f, 1e-3f);
}

TEST_F(ClipEventTest, NodesFollowTheClipAndAnUnanimatedChannelIsLeftToTheGame) {
  MakeAnimator(EventController(false));
  Transform* arm = animator->Object().transform().Find("arm");
  // The clip has no scale keys, so this value must survive the animator's writes to the same node.
  arm->SetLocalScale(Vector3(3));
  Step(1, 0.25f);
  EXPECT_NEAR(arm->localPosition().y, 0.5f, 1e-4f);
  EXPECT_EQ(arm->localScale(), Vector3(3));
  // Playback reaches 1.25 s. The pose stops at the last key while normalized time runs on past 1.
  Step(4, 0.25f);  // past the end of a non-looping clip: holds the last key
  EXPECT_NEAR(arm->localPosition().y, 2.0f, 1e-4f);
  EXPECT_GT(animator->GetCurrentStateInfo().normalizedTime, 1.0f);
}
