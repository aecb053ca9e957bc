// The autoplay bot on a career court, in process: a whole match to three, and the same seed
// giving the same match frame for frame.
#include <gtest/gtest.h>

#include "app/AutoplayBot.h"
#include "app/AutoplayCareer.h"
#include "engine/core/Random.h"
#include "game/match/BallBehaviour.h"
#include "game/match/GlobalManager.h"
#include "game/match/ScoreController.h"
#include "support/GameFixture.h"


namespace {

class BotMatchTest : public netkick::testing::GameTest {
 protected:
  // A fresh engine with the bot on `court`, everything drawn from `seed`.
  void Start(const std::string& court, uint64_t seed) {
    engine_.reset();
    netkick::testing::ResetRunState();
    engine::Random::InitState(seed);
    engine_ = std::make_unique<engine::Engine>();
    engine::Screen::Set(1080, 1920);
    engine::SceneObject* bot = engine::CreateObject("Autoplay");
    bot->AddComponent<netkick::app::AutoplayBot>()->seed = seed;
    engine().scenes().LoadScene(court);
  }
};

}  // namespace

TEST_F(BotMatchTest, TheBotPlaysWholeMatchesToThreeWinningAndLosingRallies) {
  int userPoints = 0, opponentPoints = 0, returns = 0;
  bool opponentStruck = false;
  auto enemyHit = engine::Delegate<void(engine::Vector2, float)>::FromCallable([&](engine::Vector2, float) { opponentStruck = true; });
  GlobalManager::onEnemyHitBall += enemyHit;
  for (uint64_t seed : {11u, 12u, 13u}) {
    SCOPED_TRACE(seed);
    Start("StadiumGrass", seed);
    bool over = false;
    auto end = engine::Delegate<void()>::FromCallable([&] { over = true; });
    // A return: the user's hit of a ball the opponent struck.
    auto hit = Events<engine::Vector2, float>::Action::FromCallable([&](engine::Vector2, float) {
      if (opponentStruck) ++returns;
      opponentStruck = false;
    });
    GlobalManager::onPlayerWin += end;
    GlobalManager::onPlayerLose += end;
    Step(2);
    GlobalManager::onPlayerHitBall.Insert(hit, BallBehaviour::instance, 50);
    const bool ended = engine().StepUntil([&] { return over; }, 600);
    GlobalManager::onPlayerWin -= end;
    GlobalManager::onPlayerLose -= end;
    ASSERT_TRUE(ended) << "the match never ended";
    auto* score = engine().FindObjectOfType<ScoreController>();
    ASSERT_TRUE(score);
    EXPECT_EQ(std::max(score->playerScore, score->enemyScore), 3u);
    EXPECT_LT(std::min(score->playerScore, score->enemyScore), 3u);
    userPoints += static_cast<int>(score->playerScore);
    opponentPoints += static_cast<int>(score->enemyScore);
  }
  GlobalManager::onEnemyHitBall -= enemyHit;
  EXPECT_GT(userPoints, 0);
  EXPECT_GT(opponentPoints, 0);
  EXPECT_GE(returns, 3);  // rallies, not only serves
}

TEST_F(BotMatchTest, OneSeedPlaysTheSameMatchFrameForFrame) {
  auto run = [&](uint64_t seed) {
    Start("NewMatchSceneNight", seed);
    Step(60 * 40);
    return netkick::app::AutoplayCareer::StateHash();
  };
  const uint64_t first = run(21);
  EXPECT_EQ(run(21), first);
  EXPECT_NE(run(22), first);
}
