// What the score keeper does to the ball between points, on the real court.
#include <gtest/gtest.h>

#include "CourtFixture.h"
#include "game/match/CharacterLink.h"
#include "game/match/ScoreController.h"
#include "game/presentation/CanvasManager.h"

using engine::Vector2;
using engine::Vector3;

namespace netkick::testing {
namespace {

class ScoreKeeperBallTest : public CourtTest {
 protected:
  void SetUp() override {
    CourtTest::SetUp();
    StopDirector();
    engine::BuildScope scope;
    engine::CreateObject("Canvas")->AddComponent<CanvasManager>();
    score = engine::CreateObject("Score")->AddComponent<ScoreController>();
  }
  ScoreController* score = nullptr;
};

TEST_F(ScoreKeeperBallTest, AnOpponentsPointCancelsAWaitingShotAndTheOpponentServesNext) {
  // The opponent's ball comes; the user releases early and the shot waits.
  GlobalManager::putEnemyToServe.Trigger();
  Step(30);
  GlobalManager::onEnemyHitBall.Invoke(Vector2(0.5f, 0.3f), 1);
  ball->enemyTarget->transform().SetPosition(player->transform().position() + Vector3(0, 0.02f, 0.5f));
  finger->Swipe(kServeFrom, kServeFrom + Vector2(0, 500), 0.2f);
  Step(16);
  ASSERT_FALSE(ball->CloseEnoughtToShoot());
  // The ball is missed and lands in the user's half: the opponent's point.
  GlobalManager::onEnemyScore.Invoke(true);
  EXPECT_FALSE(ball->CanShoot());
  EXPECT_TRUE(ball->EnemyServing());
  EXPECT_TRUE(ball->Scored());
  Step(120);
  EXPECT_EQ(ball->LastCharacterHit(), Character::Oponnent);  // the waiting shot never went
  EXPECT_EQ(score->enemyScore, 1u);
  EXPECT_TRUE(ball->IsServing());
  EXPECT_NEAR(glm::distance(ball->transform().position(), ball->enemyServePosition), 0, 0.5f);
}

TEST_F(ScoreKeeperBallTest, AfterTheUsersPointTheUserServesAndMayShootAgain) {
  Drag(kServeFrom, Vector2(0, kThird), 0.3f);
  ASSERT_TRUE(StepUntilRallyEnd());
  ASSERT_EQ(hub.playerPoints, 1);
  EXPECT_FALSE(ball->CanShoot());
  EXPECT_TRUE(ball->PlayerShot());
  // The score keeper has reset the ball while it rolls on: touching the net now is no new end.
  ball->HittedNet();
  EXPECT_EQ(hub.rallyEnds.size(), 1u);
  Step(120);  // the round transition, then the serve
  EXPECT_TRUE(ball->IsServing());
  EXPECT_TRUE(ball->CanShoot());
  EXPECT_NEAR(glm::distance(ball->transform().position(), ball->playerServePosition), 0, 0.5f);
}

}  // namespace
}  // namespace netkick::testing
