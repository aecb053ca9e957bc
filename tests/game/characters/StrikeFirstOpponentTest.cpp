// Opponents whose data both traps the ball and picks the strike before the trap: they must meet
// the user's return like any other, trap it and strike it back.
#include <gtest/gtest.h>

#include "game/characters/CharacterConfig.h"
#include "tests/game/characters/RallyFixture.h"

using netkick::testing::RallyTest;

namespace {

class StrikeFirstOpponentTest : public RallyTest, public ::testing::WithParamInterface<const char*> {
 protected:
  std::string Opponent() const override { return GetParam(); }
};

TEST_P(StrikeFirstOpponentTest, TrapsTheUsersReturnAndStrikesItBack) {
  ASSERT_TRUE(enemy->characterConfig);
  ASSERT_TRUE(LevelManager::Career().currentEnemy->controlBall && LevelManager::Career().currentEnemy->calculateStrikeBefore)
      << Opponent() << " no longer takes this path; the case belongs elsewhere";
  Step(30);
  GiveServeToOpponent();
  ASSERT_TRUE(StepUntil([&] { return Hits("enemy") == 1; }, 3)) << "the opponent never served";
  ASSERT_TRUE(StepUntil([&] { return player->waitingToDefend && player->canAttack; }, 2));
  ASSERT_TRUE(StepUntil([&] { return ball->transform().position().z < 0; }, 3));
  SwipeUp(420);
  ASSERT_TRUE(StepUntil([&] { return Hits("player") == 1; }, 3)) << "the user's strike never made contact";

  ASSERT_TRUE(StepUntil([&] { return !hub.controls.empty(); }, 4)) << "the opponent never trapped the ball";
  EXPECT_EQ(hub.controls.front(), Character::Oponnent);
  ASSERT_TRUE(StepUntil([&] { return Hits("enemy") == 2; }, 4)) << "the opponent never struck back";
  EXPECT_EQ(hub.rallyEnds, 0);
  EXPECT_EQ(enemy->ballsHitted, 1);
  EXPECT_LT(ball->rigidBody->velocity().z, -1);  // flying back towards the user
}

INSTANTIATE_TEST_SUITE_P(Roster, StrikeFirstOpponentTest, ::testing::Values("kai", "rui", "jade", "iara"));

}  // namespace
