/*
 * Walks one character over the court in fixed frames of 1/60 s and checks where it is, how it
 * turns and when it reports arrival. MoveToPosition holds the destination to the character's own
 * side, takes its first step within the call and then goes on once a frame until it is close
 * enough to snap to the target and call back. The arrival callback counts into the fixture, which
 * FramesToArrive watches. Ball position and scored state are static, so the fixture clears them
 * after each test.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "game/characters/CharacterConfig.h"
#include "game/characters/CharacterMover.h"
#include "game/match/BallBehaviour.h"
#include "support/EngineFixture.h"
#include "tests/engine/anim/AnimTestSupport.h"
#include "tests/game/characters/CharacterTestSupport.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace {

// A court character with a mover and an animator that only keeps the walk parameters. Its
// speed is the shipped agility at level 0 (4 m/s); frames are 1/60 s.
class CharacterMoverTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The config is a member of the fixture, so it outlives the mover that is given a pointer to
    // it.
    config.SetAttributes(netkick::testing::ShippedAttributes(), 0, 0, 0, 0);
    SceneObject* o = CreateObject("Enemy");
    animator = o->AddComponent<Animator>();
    animator->SetController(netkick::testing::ControllerFromText(
        R"({"name": "walk", "clips": [{"name": "still", "length": 1}],
            "parameters": [{"name": "walk", "type": "bool"}, {"name": "speedForward", "type": "float"},
                           {"name": "speedRight", "type": "float"}],
            "states": [{"name": "Still", "clip": "still"}]})"));
    mover = o->AddComponent<CharacterMover>();
    mover->animator = animator;
    mover->SetCharacterConfig(&config);
    // One frame runs before any test moves the character, so the components have started.
    Step(1);
  }
  void TearDown() override {
    // These statics outlive the test. One test points instance at a ball on its own stack, which
    // would be left dangling for the next.
    BallBehaviour::getBallPosition = {};
    BallBehaviour::instance = nullptr;
    EngineTest::TearDown();
  }
  void BallAt(Vector3 p) {
    BallBehaviour::getBallPosition = Delegate<Vector3()>::FromCallable([p] { return p; });
  }
  void Arrived() { ++arrivals; }
  CharacterMover::Callback OnArrival() { return CharacterMover::Callback::Bind<&CharacterMoverTest::Arrived>(this); }
  Vector3 Position() const { return mover->transform().position(); }
  // Frames until the callback, at most `limit`.
  int FramesToArrive(int limit = 600) {
    // A count left from an earlier walk would end this after one frame, so callers set arrivals
    // back to 0 before a second walk. Running out of frames gives -1, which is why callers check
    // for a result above 0.
    for (int i = 1; i <= limit; ++i) {
      Step(1);
      if (arrivals) return i;
    }
    return -1;
  }

  CharacterConfig config;
  Animator* animator = nullptr;
  CharacterMover* mover = nullptr;
  int arrivals = 0;
};

}  // namespace

TEST_F(CharacterMoverTest, DestinationsAcrossTheNetStopAtTheSideLimit) {
  // The character starts as an enemy, whose side has positive z. The target at z -3 lies across
  // the net, so z stops at the enemy limit while x is kept.
  mover->MoveToPosition(Vector3(1, 0, -3), false, OnArrival());
  ASSERT_GT(FramesToArrive(), 0);
  EXPECT_EQ(Position(), Vector3(1, 0, mover->maxMovementZAxisEnemy));
  // For the player the sides are mirrored: z 4 is now the far side and is held to the player's
  // limit.
  mover->isPlayer = true;
  arrivals = 0;
  mover->MoveToPosition(Vector3(-1, 0, 4), false, OnArrival());
  ASSERT_GT(FramesToArrive(), 0);
  EXPECT_EQ(Position(), Vector3(-1, 0, mover->maxMovementZAxisPlayer));
}

TEST_F(CharacterMoverTest, WalksAtItsAgilityAndArrivesWithinTwoFramesSteps) {
  mover->transform().SetPosition(Vector3(0, 0, 3));
  mover->MoveToPosition(Vector3(0, 0, 4), false, OnArrival());
  EXPECT_TRUE(animator->GetBool("walk"));
  // Six frames and the step taken at the call make seven steps of 4/60 m, so z is about 3.467.
  Step(6);
  EXPECT_NEAR(Position().z, 3 + 7 * 4 / 60.0f, 1e-4f);  // the first step is taken at the call
  EXPECT_FLOAT_EQ(mover->transform().forward().z, 1);  // turned to walk there
  // Adds the six frames already stepped, so the count covers the whole walk.
  int frames = FramesToArrive() + 6;
  // 1 m at 1/15 m a frame: arrived once no more than two steps remain.
  EXPECT_EQ(frames, 14);
  // The position equals the target exactly because arrival snaps over the remaining distance.
  EXPECT_EQ(Position(), Vector3(0, 0, 4));
  EXPECT_FALSE(animator->GetBool("walk"));
  // The callback must not fire again in later frames.
  Step(3);
  EXPECT_EQ(arrivals, 1);
}

TEST_F(CharacterMoverTest, ADestinationWithinReachArrivesAtOnce) {
  mover->transform().SetPosition(Vector3(1, 0, 3));
  // The target is about 0.07 m away and two steps cover about 0.13 m, so the walk ends inside the
  // call. Callers must be ready for the callback to run before MoveToPosition returns.
  mover->MoveToPosition(Vector3(1.05f, 0, 3.05f), false, OnArrival());
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(animator->GetBool("walk"));
  EXPECT_EQ(Position(), Vector3(1.05f, 0, 3.05f));
}

// A bought speed level must be felt: the walk itself is that many percent quicker (it used to
// widen the arrival window only, which changed nothing a player could see).
TEST_F(CharacterMoverTest, TheSpeedUpgradeQuickensTheWalkByItsPercentage) {
  // Each run starts from the same place with its arrival count cleared, so only the upgrade
  // differs. It returns the z reached after five frames and the frames needed for the whole walk.
  auto walk = [&](float upgrade) {
    mover->transform().SetPosition(Vector3(0, 0, 0));
    mover->activeUpgrade.speedIncreasePercentage = upgrade;
    arrivals = 0;
    mover->MoveToPosition(Vector3(0, 0, 6), false, OnArrival());
    Step(5);
    float after5 = Position().z;
    return std::pair<float, int>(after5, FramesToArrive() + 5);
  };
  auto [plain, plainFrames] = walk(0);
  for (float percent : {10.0f, 25.0f}) {
    SCOPED_TRACE(percent);
    auto [quick, quickFrames] = walk(percent);
    // With the step at the call, five frames make six steps: 0.4 m without the upgrade, 0.44 m at
    // 10 percent and 0.5 m at 25 percent.
    EXPECT_NEAR(quick, plain * (1 + percent / 100), 1e-3f);
    EXPECT_LT(quickFrames, plainFrames);
  }
  // The last run leaves 25 percent set, which makes a factor of 1.25.
  EXPECT_FLOAT_EQ(mover->SpeedFactor(), 1.25f);
}

TEST_F(CharacterMoverTest, BlendValuesFollowTheWalkAgainstTheFacing) {
  struct Case {
    Vector3 to;
    float forward, right;
  } cases[] = {{Vector3(0, 0, 1), -1, 0}, {Vector3(2, 0, 3), 0, 1}, {Vector3(-2, 0, 3), 0, 1}, {Vector3(0, 0, 5), 1, 0}};
  // The walk starts at z 3 facing +z, so a target at z 1 is behind and gives -1 forward, and z 5
  // gives 1. Sideways walks give 1 to either side: speedRight carries no sign here.
  for (const Case& c : cases) {
    mover->transform().SetPosition(Vector3(0, 0, 3));
    mover->transform().SetRotation(Quaternion(1, 0, 0, 0));
    BallAt(Vector3(0, 1, 5000));  // far ahead: turning to it keeps the character facing +z
    // Passing true keeps the character turned to the ball. With false it would turn toward its
    // target, and every walk would count as forward.
    mover->MoveToPosition(c.to, true);
    Step(3);
    EXPECT_NEAR(animator->GetFloat("speedForward"), c.forward, 1e-4f) << c.to.x << "," << c.to.z;
    EXPECT_NEAR(animator->GetFloat("speedRight"), c.right, 1e-4f) << c.to.x << "," << c.to.z;
    EXPECT_NEAR(mover->transform().forward().z, 1, 1e-4f);
    // Ends the walk so that the next case starts from rest.
    mover->StopMoving();
  }
}

TEST_F(CharacterMoverTest, TheOriginIsNeverSnappedTo) {
  mover->isPlayer = true;
  // Raises the limit above 0 so that the origin is a permitted target and is not moved by the side
  // limit.
  mover->maxMovementZAxisPlayer = 1;
  mover->transform().SetPosition(Vector3(0, 0, -1));
  mover->MoveToPosition(Vector3(0, 0, 0), false, OnArrival());
  ASSERT_GT(FramesToArrive(), 0);
  // The callback still comes, but the character stays where it was when it got within two steps,
  // somewhere between z -0.133 and 0.
  EXPECT_LT(Position().z, 0);
  EXPECT_GT(Position().z, -2 * 4 / 60.0f - 1e-4f);
}

TEST_F(CharacterMoverTest, AStoppedWalkNeverCallsBackAndAScoredPointStartsNone) {
  mover->transform().SetPosition(Vector3(0, 0, 3));
  mover->MoveToPosition(Vector3(0, 0, 6), false, OnArrival());
  // Ten frames cover less than 1 m of the 3 m, so the walk is stopped midway. The 120 frames that
  // follow would have been enough to finish it.
  Step(10);
  mover->StopMoving();
  Step(120);
  EXPECT_EQ(arrivals, 0);
  EXPECT_FALSE(animator->GetBool("walk"));

  BallBehaviour ball;  // the point is given: the match ball marks itself scored
  ball.SetScored();
  BallBehaviour::instance = &ball;
  mover->MoveToPosition(Vector3(0, 0, 6), false, OnArrival());
  Step(10);
  // A second request after the point must be refused like the first, with no callback and no walk
  // left running.
  mover->MoveToPosition(Vector3(2, 0, 6), false, OnArrival());
  Step(120);
  EXPECT_EQ(arrivals, 0);
  EXPECT_FALSE(mover->walking());
}

TEST_F(CharacterMoverTest, ACharacterWithoutDataStillWalksAndSaysWhy) {
  // Without a config there is no agility to read. The walk must still end in its callback, since
  // code waiting for the arrival would otherwise hang.
  mover->SetCharacterConfig(nullptr);
  mover->transform().SetPosition(Vector3(0, 0, 3));
  mover->MoveToPosition(Vector3(0, 0, 4), false, OnArrival());
  EXPECT_GT(FramesToArrive(), 0);
  EXPECT_TRUE(Console::HistoryContains("no usable agility", LogType::Warning));
}
