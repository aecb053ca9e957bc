/*
 * Plays the court clips of two shipped models on their own animator, with no match running, and
 * checks them against each model's strike data. A test sets animator parameters, steps the scene
 * at 60 frames a second, then reads the recorded events, the current state or the world positions
 * of joints and ball. The strike tests go through several configs on one model, so they send the
 * animator back with reset and let it settle before each. Offsets from the data are compared with
 * world positions directly, which relies on the model standing at the origin.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "game/characters/CharacterPrefab.h"
#include "support/EngineFixture.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/game/characters/CharacterTestSupport.h"

using namespace engine;
using netkick::testing::EngineTest;
using netkick::testing::EventRecorder;

namespace {

// One shipped model standing alone with its own animator running.
class CourtClipsTest : public EngineTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    netkick::testing::RegisterCharacterTemplates();
    model = Resources::Instantiate(std::string("Characters/") + GetParam());
    ASSERT_NE(model, nullptr);
    // Far-side strikes are written for a character facing -z, across the net.
    if (farSide()) model->transform().SetRotation(EulerDegrees(0, 180, 0));
    prefab = model->GetComponent<CharacterPrefab>();
    animator = prefab->animator.Get();
    animator->SetEnabled(true);
    // The recorder listens to just the names given here, so an exact event list in a test says
    // nothing about other events.
    recorder = model->AddComponent<EventRecorder>();
    recorder->Listen(animator, {"OnAttackHitBall", "OnHitBallServing", "OnEndServing", "OnFinishAttack", "OnFinishControl",
                                "OnBallPassedAttackPoint", "OnFinishWaitBall"});
    Step(5);
  }
  bool farSide() const { return std::string(GetParam()) != "Player"; }
  // The data is written for a model of height 1; taller and shorter builds scale it.
  Vector3 Scaled(Vector3 v) const { return v * model->transform().localScale().y; }
  Vector3 World(const char* node) const { return model->FindChild(node)->transform().position(); }
  // Steps until the named event (at most 3 s); the seconds it took, or a negative number.
  float StepUntilEvent(const std::string& name) {
    // Earlier events are forgotten, so the wait starts now. An event found on step 30 returns 30 /
    // 60 = 0.5 s; after 180 steps without it the result is -1, hence the checks for more than 0.
    recorder->hits.clear();
    for (int i = 1; i <= 180; ++i) {
      Step(1);
      for (auto& h : recorder->hits)
        if (h.name == name) return i / 60.0f;
    }
    return -1;
  }
  // Measures to the origins of the joints, not to the surface of the body, so a clean contact
  // still leaves some distance. The point must be in world space.
  float NearestBodyPart(Vector3 p) const {
    float best = std::numeric_limits<float>::max();
    for (const char* n : {"foot_l", "foot_r", "shin_r", "shin_l", "head", "chest", "neck"}) best = std::min(best, glm::distance(World(n), p));
    return best;
  }
  SceneObject* model = nullptr;
  CharacterPrefab* prefab = nullptr;
  Animator* animator = nullptr;
  EventRecorder* recorder = nullptr;
};

}  // namespace

TEST_P(CourtClipsTest, EveryStrikeMeetsTheBallWhereAndWhenItsDataSays) {
  for (const StrikesConfig& s : prefab->strikesConfig) {
    SCOPED_TRACE(AttackName(s.attack));
    animator->SetTrigger("reset");
    Step(20);
    animator->SetTrigger("doAttackInControl");
    animator->SetInteger("attack", static_cast<int>(s.attack));
    // With a fall time of 0.5 s the contact is due on step 30, and the tolerance of 2.5 frames
    // accepts steps 28 to 32.
    float contact = StepUntilEvent("OnAttackHitBall");
    ASSERT_GT(contact, 0);
    // The ball glides into place over timeBallFallInAttack; the contact comes as it arrives.
    EXPECT_NEAR(contact, s.timeBallFallInAttack, 2.5f / 60);
    // Measured before the scene steps again, while the limbs still hold the pose of the contact
    // frame.
    EXPECT_LT(NearestBodyPart(Scaled(s.ballPositionInAttack)), 0.3f) << "contact far from the body";
    // This second wait clears the recorder, so the finish has to come on a later frame than the
    // contact.
    EXPECT_GT(StepUntilEvent("OnFinishAttack"), 0);
  }
}

TEST_P(CourtClipsTest, TrapsJuggleTheSkeletonBallAndTellTheirSideWhenToStrike) {
  for (const StrikesConfig& s : prefab->strikesConfig) {
    SCOPED_TRACE(ControlName(s.control));
    animator->SetTrigger("reset");
    Step(20);
    animator->SetInteger("control", static_cast<int>(s.control));
    animator->SetBool("doControl", true);
    animator->SetTrigger("strike");
    recorder->hits.clear();
    // Starting bounds beyond the heights expected of the ball, so the first sample replaces both.
    float lowest = 9, highest = -9;
    Vector3 touch{0};
    for (int i = 1; i <= 90; ++i) {
      Step(1);
      float y = prefab->fakeBall->transform().position().y;
      lowest = std::min(lowest, y);
      highest = std::max(highest, y);
      // Rounds the time to a frame and samples one later: 0.5 s gives 30, so step 31. A time past
      // the 90 steps would leave touch at the origin.
      if (i == static_cast<int>(s.timeToControlBall * 60 + 0.5f) + 1) touch = prefab->fakeBall->transform().position();
    }
    // The first touch is where the character waits for the ball: at the trap height, in front.
    Vector3 expected = Scaled(Vector3(-s.ballPositionInControl.x, s.ballPositionInControl.y, -s.ballPositionInControl.z));
    // The data's x and z change sign while the height stays: (0.2, 1, 0.5) is looked for at (-0.2,
    // 1, -0.5), times the model's scale.
    EXPECT_LT(glm::distance(touch, expected), 0.12f) << touch.x << ", " << touch.y << ", " << touch.z;
    EXPECT_GT(highest - lowest, 0.3f) << "the ball is juggled, not held";
    if (farSide()) {
      EXPECT_EQ(recorder->names(), std::vector<std::string>{"OnFinishControl"});
    } else {
      EXPECT_EQ(recorder->names(), (std::vector<std::string>{"OnBallPassedAttackPoint", "OnFinishWaitBall"}));
    }
    // A bool holds until it is cleared, so the trap is switched off before the next config resets
    // the animator.
    animator->SetBool("doControl", false);
  }
}

TEST_P(CourtClipsTest, TheServeStrikesThenEnds) {
  animator->SetTrigger("serve");
  recorder->hits.clear();
  Step(100);
  EXPECT_EQ(recorder->names(), (std::vector<std::string>{"OnHitBallServing", "OnEndServing"}));
}

TEST_P(CourtClipsTest, EveryCueReachesItsState) {
  struct Cue {
    std::function<void(Animator*)> set;
    const char* state;
  } cues[] = {
      {[](Animator* a) { a->SetInteger("attack", 3), a->SetTrigger("strike"); }, "Parry3"},
      {[](Animator* a) { a->SetTrigger("aggressiveIdle"); }, "AggressiveIdle"},
      {[](Animator* a) { a->SetTrigger("miss"); }, "Miss"},
      {[](Animator* a) { a->SetTrigger("hittedByBall"); }, "HittedByBall"},
      {[](Animator* a) { a->SetTrigger("midGameCommemoration"); }, "Celebrate"},
      {[](Animator* a) { a->SetInteger("winAnimation", 1), a->SetTrigger("win"); }, "Win1"},
      {[](Animator* a) { a->SetTrigger("lose"); }, "Lose"},
      {[](Animator* a) { a->SetBool("walk", true), a->SetFloat("speedForward", -1); }, "Walk"},
  };
  for (const Cue& c : cues) {
    animator->SetTrigger("reset");
    // Walk is a bool, so it is lowered by hand for each cue instead of relying on the reset.
    animator->SetBool("walk", false);
    Step(20);
    c.set(animator);
    Step(15);  // past the longest cross-fade
    EXPECT_EQ(animator->GetCurrentStateInfo().name, c.state);
  }
}

// Both triggers are set before a single step, so they are pending together; the win must prevail
// although the cheer was asked for first.
TEST_P(CourtClipsTest, OnTheMatchPointTheCheerGivesWayToTheWin) {
  animator->SetInteger("winAnimation", 0);
  animator->SetTrigger("midGameCommemoration");
  animator->SetTrigger("win");
  Step(30);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Win0");
}

TEST_P(CourtClipsTest, StandingFeetStayOnTheSand) {
  for (const char* state : {"Idle", "AggressiveIdle", "Serve", "Parry0", "HighControl", "Miss"}) {
    animator->Play(state);
    for (int i = 0; i < 60; ++i) {
      Step(1);
      // The lower foot is the one that counts, so a clip may lift the other.
      float lowest = std::min(World("foot_l").y, World("foot_r").y);
      EXPECT_GT(lowest, 0.0f) << state;
      EXPECT_LT(lowest, 0.16f * model->transform().localScale().y) << state << " frame " << i;
    }
  }
}

// A name other than "Player" is treated as far side: it is turned round and expected to fire the
// far-side trap event.
INSTANTIATE_TEST_SUITE_P(NearAndFar, CourtClipsTest, ::testing::Values("Player", "Mestre"));
