// The user's drag shot as a finger makes it, through the scripted input and the whole court.
#include <gtest/gtest.h>

#include "CourtFixture.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/match/CharacterLink.h"

using engine::Vector2;
using engine::Vector3;

namespace netkick::testing {
namespace {

TEST_F(CourtTest, AThirdOfTheScreenServesOverTheNetIntoTheOpponentsHalf) {
  finger->Press(kServeFrom);
  finger->DragTo(kServeFrom, kServeFrom + Vector2(0, kThird), 0.3f, 0, kFrame);
  Step(12);
  // While the finger is down the arc and its landing marker preview the shot.
  EXPECT_TRUE(arc->LineShown());
  EXPECT_TRUE(ball->target->targetVisuals->activeSelf());
  Step(10);
  const Vector3 marker = ball->target->transform().position();
  EXPECT_GT(marker.z, 0.5f);
  finger->Release(kServeFrom + Vector2(0, kThird), 0, 0);
  Step(2);
  EXPECT_GT(ball->Drag().appliedForce.z, 0);
  EXPECT_EQ(hub.swipes.size(), 1u);
  EXPECT_GT(hub.swipes[0].y, 0.5f);
  // The arc leaves with the finger: the ball's own flight shows the shot.
  int shownInFlight = 0;
  ASSERT_TRUE(engine().StepUntil([&] {
    shownInFlight += arc->LineShown();
    return hub.rallyEnds.size() > 0;
  }, 6));
  EXPECT_EQ(shownInFlight, 0);
  ASSERT_EQ(hub.rallyEnds.size(), 1u);
  const Vector3 landed = hub.rallyEnds[0];
  EXPECT_GT(landed.z, 1.0f);  // well over the net
  EXPECT_LT(landed.z, 8.0f);  // and inside the baseline
  EXPECT_NEAR(landed.x, ball->playerServePosition.x, 0.2f);  // straight ahead
  EXPECT_NEAR(landed.z, marker.z, 0.6f);  // where the marker said
  EXPECT_EQ(hub.playerPoints, 1);
  EXPECT_TRUE(hub.lastInside);
  EXPECT_FALSE(ball->HasHitNet());

  // The court test hands the serve back: the next drag is taken again.
  Step(static_cast<int>(2.0f * 60));
  EXPECT_TRUE(ball->IsServing());
  EXPECT_NEAR(ball->transform().position().z, ball->playerServePosition.z, 0.3f);
  Drag(kServeFrom, Vector2(0, kThird), 0.3f);
  EXPECT_FALSE(ball->IsServing());
}

TEST_F(CourtTest, ATapLeavesNoArcBehind) {
  finger->Press(kServeFrom);
  finger->MoveTo(kServeFrom + Vector2(0, 12), 0, 2 * kFrame);
  Step(20);
  ASSERT_TRUE(arc->LineShown());  // a short drag previews a short shot
  finger->Release(kServeFrom + Vector2(0, 12), 0, 0);
  Step(2);
  EXPECT_FALSE(arc->LineShown());
  EXPECT_TRUE(ball->IsServing());  // and sends nothing
  Step(30);
  EXPECT_FALSE(arc->LineShown());
}

TEST_F(CourtTest, AServeDragCountsAtOnceAnotherOnlyAfterTheHoldTime) {
  // Serving: the first frames of the drag already compose a force.
  finger->Press(kServeFrom);
  finger->MoveTo(kServeFrom + Vector2(0, 300), 0, 2.5f * kFrame);
  Step(4);
  EXPECT_GT(ball->Drag().forceV.z, 0);
  finger->Release(kServeFrom + Vector2(0, 300), 0, 0);
  Step(2);

  // Not serving (the opponent's ball is on its way): nothing before minPressedTime.
  ball->OnEnemyHitBall(Vector2(0.5f, 0.25f), 1.0f);
  ball->OnCharacterControl(Character::Player);  // held still by the user, so the press is not ended
  ASSERT_FALSE(ball->IsServing());
  ball->CancelPress();  // a tap between the drags
  ball->OpenPlay();
  const float hold = ball->Drag().tuning.minPressedTime;
  ASSERT_GT(hold, 2 * kFrame);
  finger->Press(kServeFrom);
  finger->MoveTo(kServeFrom + Vector2(0, 300), 0, 2.5f * kFrame);
  Step(4);
  EXPECT_EQ(ball->Drag().forceV, Vector3(0));
  Step(static_cast<int>(hold * 60) + 2);
  EXPECT_GT(ball->Drag().forceV.z, 0);
}

TEST_F(CourtTest, TheDragsSidewaysForceIsHalvedNearTheSideLine) {
  const float limit = ball->Drag().tuning._leftLimit;
  struct Case {
    float ballX;
    float dragX;
    float sideways;
  } cases[] = {
      {0, -3 * limit, -limit},
      {-3, -3 * limit, -0.5f * limit},
      {3, -3 * limit, -limit},  // the far side line is no reason to hold back
      {3, 3 * limit, 0.5f * ball->Drag().tuning._rightLimit},
      {-3, -0.5f * limit, -0.5f * limit},  // within the limit, nothing is clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ballX);
    ball->CancelPress();  // a tap between the drags
    const Vector3 at = ball->transform().position();
    ball->transform().SetPosition(Vector3(c.ballX, at.y, at.z));
    finger->Press(kServeFrom);
    finger->MoveTo(kServeFrom + Vector2(c.dragX, 200), 0, 2.5f * kFrame);
    Step(4);
    EXPECT_FLOAT_EQ(ball->Drag().forceV.x, c.sideways);
    // Let go outside play so the ball stays: the press is dropped with the switch.
    inputManager->SetActive(false);
    finger->Release(0, 0);
    Step(2);
    inputManager->SetActive(true);
  }
}

// The opponent's ball comes towards the user's stand-in, who waits at the reception spot.
class IncomingBallTest : public CourtTest {
 protected:
  void SetUp() override {
    CourtTest::SetUp();
    GlobalManager::putEnemyToServe.Trigger();
    Step(30);
    reception = player->transform().position() + Vector3(0, 0.02f, 0.5f);
    GlobalManager::onEnemyHitBall.Invoke(Vector2(0.5f, 0.12f), 1);
    ball->enemyTarget->transform().SetPosition(reception);
    Step(2);
  }
  Vector3 reception;
};

TEST_F(IncomingBallTest, AReleaseOutOfRangeWaitsAndFiresOnTheFirstFrameInRange) {
  ASSERT_GT(ball->DistanceToPlayer(), player->playerRange);
  finger->Press(kServeFrom);
  finger->DragTo(kServeFrom, kServeFrom + Vector2(0, 500), 0.2f, 0, kFrame);
  finger->Release(kServeFrom + Vector2(0, 500), 0, 0.2f + 2 * kFrame);
  Step(16);
  ASSERT_EQ(hub.swipes.size(), 1u);
  EXPECT_FALSE(ball->CloseEnoughtToShoot());
  const Vector3 composed = ball->Drag().forceV;
  ASSERT_GT(composed.z, 0);
  EXPECT_EQ(ball->LastCharacterHit(), Character::Oponnent);

  // Frame by frame: the ball is judged in range on the first frame it is, and the waiting
  // shot goes at the next look.
  int inRange = -1, fired = -1;
  for (int i = 0; i < 240 && fired < 0; ++i) {
    Step();
    if (inRange < 0 && ball->DistanceToPlayer() < player->playerRange) inRange = i;
    if (ball->LastCharacterHit() == Character::Player) fired = i;
  }
  ASSERT_GE(inRange, 0);
  ASSERT_GE(fired, 0);
  EXPECT_GE(fired, inRange);
  EXPECT_LE(fired, inRange + 1);
  EXPECT_EQ(ball->Drag().appliedForce, composed);
  Step();
  const Vector3 v = body->velocity();
  EXPECT_GT(v.z, 3);  // pushed back over the net by the force of the release
  EXPECT_NEAR(v.x, composed.x / body->mass() * engine::Time::fixedDeltaTime(), 0.05f);
}

TEST_F(IncomingBallTest, APointGivenDuringTheWaitCancelsTheShotAndHidesTheLine) {
  finger->Swipe(kServeFrom, kServeFrom + Vector2(0, 500), 0.2f);
  Step(16);
  ASSERT_FALSE(ball->CloseEnoughtToShoot());
  ball->SetScored();
  Step(2);
  EXPECT_EQ(ball->Drag().forceV, Vector3(0));
  EXPECT_FALSE(arc->LineShown());
  EXPECT_EQ(arc->lineVisual->positionCount(), 0);
  Step(120);
  EXPECT_EQ(ball->LastCharacterHit(), Character::Oponnent);  // never shot
}

TEST_F(IncomingBallTest, AHeldPressIsReleasedWhenTheBallComesNear) {
  finger->Press(kServeFrom);
  finger->DragTo(kServeFrom, kServeFrom + Vector2(0, 500), 0.2f, 0, kFrame);
  ASSERT_TRUE(engine().StepUntil([&] { return !hub.swipes.empty(); }, 3));
  // The finger is still down, but the swipe is over.
  EXPECT_LT(ball->DistanceToPlayer(), player->RangeLevel() + 1.5f + 0.5f);
  EXPECT_FALSE(inputManager->inputStarted);
}

}  // namespace
}  // namespace netkick::testing
