/*
 * Compares two animators that play the same controller, one posing all its nodes and one told that
 * only "ball" is read. Both get the same triggers and the same steps, so any difference comes from
 * the read list. While headless, the listed node must match bit for bit and the other must keep
 * its starting rotation, yet its pose must still be available through PoseOf. Once headless is
 * off, the next step has to bring the skipped node up to date.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Application.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::ControllerFromText;
using netkick::testing::EngineTest;
using netkick::testing::MakeModel;

namespace read_nodes_test {

// Two states that move a "ball" and turn a "bone"; either is reached from anywhere with a fade,
// so "back" during the fade to Swing interrupts it and freezes the pose shown.
const char* kSwing = R"({
  "clips": [
    {"name": "rest", "length": 1, "loop": true, "tracks": [
      {"node": "ball", "keys": [{"t": 0, "pos": [0,1,0]}, {"t": 1, "pos": [0,1.5,0]}]},
      {"node": "bone", "interpolation": "smooth", "keys": [{"t": 0, "rot": [0,0,0]}, {"t": 0.5, "rot": [30,10,0]}, {"t": 1, "rot": [0,0,0]}]}]},
    {"name": "swing", "length": 0.6, "tracks": [
      {"node": "ball", "keys": [{"t": 0, "pos": [1,0,0]}, {"t": 0.6, "pos": [2,3,1]}]},
      {"node": "bone", "interpolation": "smooth", "keys": [{"t": 0, "rot": [-40,0,5]}, {"t": 0.3, "rot": [70,20,0]}, {"t": 0.6, "rot": [0,-15,0]}]}]}
  ],
  "parameters": [{"name": "go", "type": "trigger"}, {"name": "back", "type": "trigger"}],
  "states": [{"name": "Rest", "clip": "rest"}, {"name": "Swing", "clip": "swing"}],
  "transitions": [
    {"from": "AnyState", "to": "Swing", "duration": 0.3, "conditions": [{"parameter": "go", "mode": "if"}]},
    {"from": "AnyState", "to": "Rest", "duration": 0.3, "conditions": [{"parameter": "back", "mode": "if"}]}
  ]
})";

// Compares raw bytes, so there is no tolerance and even 0 and -0 differ. Use it only with types
// that have no padding, whose bytes are unspecified.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

class ReadNodesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto controller = ControllerFromText(kSwing);
    drawn = MakeModel({"ball", "bone"})->AddComponent<Animator>();
    drawn->SetController(controller);
    reader = MakeModel({"ball", "bone"})->AddComponent<Animator>();
    reader->SetController(controller);
    reader->SetReadNodes({"ball"});
  }
  // Headless is an application-wide setting and the test turns it off. Restoring it here also
  // covers a test body that a failed ASSERT leaves early.
  void TearDown() override {
    Application::SetHeadless(true);
    EngineTest::TearDown();
  }
  static Transform& Node(Animator* a, const char* name) { return *a->transform().Find(name); }
  // Both triggers must be set before the same Step, or the two machines drift apart.
  void Both(const char* trigger) {
    drawn->SetTrigger(trigger);
    reader->SetTrigger(trigger);
  }
  Animator* drawn = nullptr;   // no read list: poses every node, as when drawn
  Animator* reader = nullptr;  // poses only the ball headless
};

}  // namespace read_nodes_test

using read_nodes_test::ReadNodesTest;
using read_nodes_test::SameBits;

TEST_F(ReadNodesTest, HeadlessTheReadNodeMatchesTheFullPoseAndTheRestFollowsWhenAskedOrDrawn) {
  const Quaternion rest = Node(reader, "bone").localRotation();
  for (int frame = 0; frame < 40; ++frame) {
    if (frame == 3) Both("go");
    // "go" took effect in frame 3, so seven frames, about 0.23 s of the 0.3 s fade, have run when
    // this interrupts it.
    if (frame == 10) Both("back");  // mid-fade: the shown pose freezes
    Step(1, 1.0f / 30);
    ASSERT_TRUE(SameBits(Node(reader, "ball").localPosition(), Node(drawn, "ball").localPosition())) << "frame " << frame;
    ASSERT_TRUE(SameBits(Node(reader, "bone").localRotation(), rest)) << "frame " << frame;
    ASSERT_EQ(reader->GetCurrentStateInfo().name, drawn->GetCurrentStateInfo().name);
    ASSERT_EQ(reader->GetCurrentStateInfo().normalizedTime, drawn->GetCurrentStateInfo().normalizedTime);
    if (frame == 12) {  // during the fade out of the frozen pose
      ASSERT_TRUE(drawn->IsInTransition());
      // The reader's bone transform is still at rest here, so this pose is worked out on request.
      // The check on later frames shows that asking does not write it to the node.
      EXPECT_TRUE(SameBits(reader->PoseOf("bone")->rotation, drawn->PoseOf("bone")->rotation));
    }
  }
  Both("go");
  // Four frames are about 0.13 s, so headless ends in the middle of a fade and the bone must join
  // a blended pose, not a plain clip.
  Step(4, 1.0f / 30);
  Application::SetHeadless(false);
  Step(1, 1.0f / 30);
  EXPECT_TRUE(SameBits(Node(reader, "bone").localRotation(), Node(drawn, "bone").localRotation()));
  // Without this, the match above would also hold if neither bone had moved.
  EXPECT_FALSE(SameBits(Node(reader, "bone").localRotation(), rest));
}
