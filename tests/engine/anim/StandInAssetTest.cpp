#include <gtest/gtest.h>

#include <map>

#include "engine/core/Console.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;
using netkick::testing::EventRecorder;

namespace {

// The stand-in character as its rig file describes it, with the shipped controller.
class StandInAssetTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = CreateObject("StandIn");
    std::map<std::string, SceneObject*> byName{{"", root}};
    // Parents must come before their children in the rig: at() throws for a parent that has not
    // been created yet.
    for (const DataReader& n : DataReader::Load("animation/standin_rig.json").Array("nodes")) {
      SceneObject* o = CreateObject(n.String("name"), &byName.at(n.String("parent"))->transform());
      o->transform().SetLocalPosition(n.Vec3("position"));
      byName[n.String("name")] = o;
    }
    animator = root->AddComponent<Animator>();
    // A fatal failure in SetUp keeps the test body from running, so tests can count on a loaded
    // controller.
    ASSERT_TRUE(animator->LoadController("animation/standin.json"));
    recorder = root->AddComponent<EventRecorder>();
    recorder->Listen(animator, {"OnAttackHitBall", "OnFinishAttack", "Footstep"});
  }
  Vector3 World(const std::string& node) { return root->transform().Find(node)->position(); }
  SceneObject* root = nullptr;
  Animator* animator = nullptr;
  EventRecorder* recorder = nullptr;
};

}  // namespace

TEST_F(StandInAssetTest, ShippedControllerBindsEveryNodeAndDeclaresTheCharacterParameters) {
  // Binding happened in SetUp, so a track without its node would already have left this warning in
  // the history.
  EXPECT_FALSE(Console::HistoryContains("which is not under it", LogType::Warning));
  for (const char* p : {"walk", "speedForward", "speedRight", "strike", "attack", "reset", "serve", "doControl", "win", "lose"})
    EXPECT_TRUE(animator->HasParameter(p)) << p;
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Idle");
}

TEST_F(StandInAssetTest, KickReachesTheBallAtItsContactFrameAndReturnsToIdle) {
  Step(10, 1.0f / 60);
  recorder->hits.clear();
  animator->SetTrigger("strike");
  // The running sum is 0.405 after ten frames and 0.455 after eleven, so the contact at 0.42 falls
  // inside the frame with index 10.
  const float frames[] = {0.016f, 0.033f, 0.02f, 0.05f, 0.017f, 0.1f, 0.04f, 0.08f, 0.033f, 0.016f, 0.05f, 0.06f};
  double kickTime = 0;
  int contactFrame = -1;
  for (int i = 0; i < static_cast<int>(std::size(frames)); ++i) {
    Step(1, frames[i]);
    double before = kickTime;
    kickTime += frames[i];
    if (!recorder->hits.empty() && contactFrame < 0) {
      contactFrame = i;
      EXPECT_LE(before, 0.42);
      EXPECT_GT(kickTime, 0.42);
      // At contact the kicking foot is out in front of the body.
      EXPECT_GT(World("foot_r").z - World("hips").z, 0.3f);
    }
  }
  ASSERT_GE(contactFrame, 0);
  // Another half second brings the total to about one second, time for the finish event and the
  // return to Idle.
  Step(30, 1.0f / 60);
  EXPECT_EQ(recorder->names(), (std::vector<std::string>{"OnAttackHitBall", "OnFinishAttack"}));
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Idle");
}

TEST_F(StandInAssetTest, WalkBlendStepsOnceAPerFootAndSwingsTheLegs) {
  animator->SetBool("walk", true);
  animator->SetFloat("speedForward", 1.0f);
  Step(6, 0.25f / 3);  // past the cross-fade into the walk
  ASSERT_EQ(animator->GetCurrentStateInfo().name, "Walk");
  recorder->hits.clear();
  // The limits start the wrong way round, so the first sample between -1 and 1 replaces both.
  float minZ = 1, maxZ = -1;
  for (int i = 0; i < 48; ++i) {  // one 0.8 s cycle
    Step(1, 1.0f / 60);
    // Measured from the hips, so movement of the whole body does not count as leg swing.
    float z = World("foot_l").z - World("hips").z;
    minZ = std::min(minZ, z);
    maxZ = std::max(maxZ, z);
  }
  // A full cycle holds each footstep once wherever in the cycle the count starts, which gives one
  // per foot.
  EXPECT_EQ(recorder->hits.size(), 2u);
  EXPECT_GT(maxZ - minZ, 0.5f);
  // Sideways the side-step clips take over the blend.
  animator->SetFloat("speedForward", 0.0f);
  animator->SetFloat("speedRight", 1.0f);
  Step(24, 1.0f / 60);
  EXPECT_GT(World("hips").x, 0.0f);
}
