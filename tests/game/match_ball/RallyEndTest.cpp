// The four ends of a rally, the serve placement and the shots the hub hands the ball.
#include <gtest/gtest.h>

#include "CourtFixture.h"
#include "engine/core/Console.h"
#include "game/match/CharacterLink.h"
#include "game/match/MatchManager.h"
#include "support/BallMoments.h"

using engine::Vector2;
using engine::Vector3;

namespace netkick::testing {
namespace {

// A user's serve with a chosen force, as if the drag had composed it: from the feet.
void ShootUser(BallBehaviour* ball, Vector3 force) {
  if (!ball->CloseEnoughtToShoot()) ReleaseOnceAtTheServe(ball);
  if (const PlayerLink* p = ball->Player()) ball->enemyTarget->transform().SetPosition(p->FeetPosition()->position());
  ball->ShootWithTarget(force);
}

TEST_F(CourtTest, CourtContactsReportNothingWhileNoPointCanBeMade) {
  // At the serve placement the ball dropped onto the sand without a report.
  EXPECT_TRUE(hub.rallyEnds.empty());
  EXPECT_FALSE(ball->CanMakePoint());

  ShootUser(ball, Vector3(0, 240, 170));
  Step(30);
  ASSERT_TRUE(ball->CanMakePoint());
  // A character takes the ball and lets it drop onto the sand: still nothing.
  ball->OnCharacterControl(Character::Player);
  body->SetVelocity(Vector3(0, -2, 0));
  ball->transform().SetPosition(Vector3(1, 0.6f, -3));
  Step(40);
  EXPECT_TRUE(hub.rallyEnds.empty());

  // Once it is let go, the next touch of the court ends the rally.
  ball->OnCharacterLoseControl();
  ball->transform().SetPosition(Vector3(1, 0.6f, -3));
  ASSERT_TRUE(StepUntilRallyEnd(2));
  EXPECT_EQ(hub.enemyPoints, 1);  // in the user's own half
  Step(60);
  EXPECT_EQ(hub.rallyEnds.size(), 1u);  // the bounces after it report nothing more
}

TEST_F(CourtTest, TheNetEndsTheRallyOnceDeactivatesSwipesAndStopsHitsUntilTheNextServe) {
  StopDirector();
  ShootUser(ball, Vector3(0, 200, 130));
  ASSERT_TRUE(StepUntilRallyEnd(3));
  ASSERT_EQ(hub.rallyEnds.size(), 1u);
  EXPECT_NEAR(hub.rallyEnds[0].z, 0, 0.3f);
  EXPECT_LT(hub.rallyEnds[0].z, 0);  // met from the user's side: the opponent's point
  EXPECT_EQ(hub.enemyPoints, 1);
  EXPECT_TRUE(ball->HasHitNet());
  EXPECT_FALSE(ball->AlreadyShot());
  EXPECT_FALSE(inputManager->swipeActive);
  EXPECT_TRUE(engine::Console::HistoryContains("Net_02", engine::LogType::Log));

  // It falls onto the sand and may touch the net again: no second end of the rally.
  ball->HittedNet();
  Step(120);
  EXPECT_EQ(hub.rallyEnds.size(), 1u);

  // Hits are ignored until the ball is placed for the next serve.
  const int hits = ball->Hits();
  GlobalManager::onEnemyHitBall.Invoke(Vector2(0.5f, 0.2f), 1);
  GlobalManager::onPlayerHitBall.Trigger(Vector2(0.5f, 0.8f), 1);
  EXPECT_EQ(ball->Hits(), hits);
  GlobalManager::putEnemyToServe.Trigger();
  GlobalManager::onEnemyHitBall.Invoke(Vector2(0.5f, 0.2f), 1);
  EXPECT_EQ(ball->Hits(), 1);
  EXPECT_FALSE(ball->HasHitNet());
}

TEST_F(CourtTest, EvenAVeryFastShotCannotPassThroughTheNet) {
  ShootUser(ball, Vector3(0, 120, 2000));  // over a metre a physics step
  ASSERT_TRUE(StepUntilRallyEnd(2));
  EXPECT_TRUE(ball->HasHitNet());
  EXPECT_LT(hub.rallyEnds[0].z, 0.05f);
}

TEST_F(CourtTest, ABallThatLeavesThePlayAreaEndsTheRallyAsALandingOutside) {
  StopDirector();
  ShootUser(ball, Vector3(0, 500, 900));
  ASSERT_TRUE(StepUntilRallyEnd(3));
  ASSERT_EQ(hub.rallyEnds.size(), 1u);
  EXPECT_GT(glm::length(hub.rallyEnds[0]), BallBehaviour::kPlayAreaRadius);
  EXPECT_GT(hub.rallyEnds[0].y, 0.5f);  // it never touched the court
  EXPECT_EQ(hub.enemyPoints, 1);        // out after the user's shot
  EXPECT_FALSE(hub.lastInside);
  Step(180);
  EXPECT_EQ(hub.rallyEnds.size(), 1u);  // its landing far away reports nothing
}

TEST_F(CourtTest, ABallRestingOnTheCourtWithoutAPointEndsTheRallyAfterTwoSeconds) {
  ShootUser(ball, Vector3(0, 240, 170));
  Step(20);
  // Held and dropped: it lies on the court with no point possible.
  ball->OnCharacterControl(Character::Oponnent);
  body->SetKinematic(false);
  ball->transform().SetPosition(Vector3(0.5f, 0.3f, 3));
  body->SetVelocity(Vector3(0));
  Step(60);
  EXPECT_TRUE(hub.rallyEnds.empty());
  ASSERT_TRUE(StepUntilRallyEnd(4));
  EXPECT_EQ(ball->LastCharacterHit(), Character::Player);
  EXPECT_EQ(hub.playerPoints, 1);  // it lies in the opponent's half
  EXPECT_FALSE(inputManager->swipeActive);
  EXPECT_FALSE(ball->AlreadyShot());
}

TEST_F(CourtTest, AnOpponentsNetShotFliesIntoTheNetAUsersShotNever) {
  GlobalManager::putEnemyToServe.Trigger();
  Step(30);
  GlobalManager::onEnemyHitBall.Invoke(Vector2(0.5f, 0.5f), 1);
  EXPECT_TRUE(ball->WillHitNet());
  EXPECT_LT(body->velocity().z, 0);
  ASSERT_TRUE(StepUntilRallyEnd(3));
  EXPECT_TRUE(ball->HasHitNet());
  EXPECT_NEAR(hub.rallyEnds[0].z, 0, 0.3f);
  EXPECT_EQ(hub.playerPoints, 1);  // the opponent's ball stopped on its own side

  GlobalManager::putPlayerToServe.Trigger();
  Step(30);
  const Vector3 before = body->velocity();
  GlobalManager::onPlayerHitBall.Trigger(Vector2(0.5f, 0.5f), 1);
  EXPECT_FALSE(ball->WillHitNet());
  EXPECT_EQ(body->velocity(), before);  // a user's flight comes from the drag's force only
}

TEST_F(CourtTest, TheBallTakesItsServeSpotAfterEveryOtherServeListener) {
  ShootUser(ball, Vector3(0, 240, 170));
  Step(30);
  Vector3 seen(0);
  bool wasServing = true;
  auto peek = Events<>::Action::FromCallable([&] {
    seen = ball->transform().position();
    wasServing = ball->IsServing();
  });
  GlobalManager::putPlayerToServe.Insert(peek, ball, 0);
  const Vector3 inFlight = ball->transform().position();
  GlobalManager::putPlayerToServe.Trigger();
  GlobalManager::putPlayerToServe.Remove(peek);
  EXPECT_EQ(seen, inFlight);
  EXPECT_FALSE(wasServing);
  EXPECT_EQ(ball->transform().position(), ball->playerServePosition);
  EXPECT_TRUE(ball->IsServing());
  EXPECT_EQ(body->velocity(), Vector3(0));
  EXPECT_EQ(ball->target->transform().position(), ball->playerServePosition);
  EXPECT_EQ(ball->enemyTarget->transform().position(), Vector3(0));
}

TEST_F(CourtTest, FlightQueriesArePublishedWhileTheBallLives) {
  ASSERT_TRUE(BallBehaviour::getBallPosition);
  EXPECT_EQ(BallBehaviour::getBallPosition(), ball->transform().position());
  ShootUser(ball, Vector3(0, 240, 170));
  Step(10);
  EXPECT_GT(BallBehaviour::timeRemaningInAir(), 0.3f);
  EXPECT_FLOAT_EQ(BallBehaviour::timeRemaningToHeight(0), ball->GetTimeRemaningToHeight(0));
  EXPECT_FALSE(BallBehaviour::isOnSpecial());
  engine::Destroy(&ball->Object());
  Step();
  EXPECT_EQ(BallBehaviour::instance, nullptr);
  EXPECT_FALSE(BallBehaviour::getBallPosition);
  EXPECT_FALSE(BallBehaviour::timeRemaningToHeight);
}

}  // namespace
}  // namespace netkick::testing
