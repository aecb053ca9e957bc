// A whole exchange through the RallyTest scene: the opponent serves, the user's character
// receives it through a scripted swipe and returns it, the opponent traps it and strikes back.
#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "engine/core/Random.h"
#include "game/characters/CharacterMover.h"
#include "game/characters/CharacterConfig.h"
#include "game/match/TargetBehaviour.h"
#include "tests/game/characters/RallyFixture.h"

using engine::Vector3;
using netkick::testing::RallyTest;

TEST_F(RallyTest, OpponentServesUserReturnsOpponentTrapsAndStrikesBack) {
  Step(30);
  GiveServeToOpponent();
  ASSERT_TRUE(StepUntil([&] { return Hits("enemy") == 1; }, 3)) << "the opponent never served";
  EXPECT_TRUE(GameManager::GamePlaying());  // its serve made play live

  // The user swipes as the ball comes over the net; the ball holds the shot until it is within
  // the character's reach, and the character strikes on its clip's contact frame.
  ASSERT_TRUE(StepUntil([&] { return player->waitingToDefend && player->canAttack; }, 2));
  ASSERT_TRUE(StepUntil([&] { return ball->transform().position().z < 0; }, 3)) << "the serve never crossed the net";
  SwipeUp(420);
  ASSERT_TRUE(StepUntil([&] { return Hits("player") == 1; }, 3)) << "the user's strike never made contact";
  EXPECT_EQ(player->ballsHitted, 1);
  EXPECT_GT(ball->rigidBody->velocity().z, 1);  // on its way over the net

  // The opponent runs to the user's landing marker, traps the ball and strikes on its contact frame.
  ASSERT_TRUE(StepUntil([&] { return !hub.controls.empty(); }, 4)) << "the opponent never trapped the ball";
  EXPECT_EQ(hub.controls.front(), Character::Oponnent);
  ASSERT_TRUE(StepUntil([&] { return Hits("enemy") == 2; }, 4)) << "the opponent never struck back";
  EXPECT_EQ(hub.rallyEnds, 0);
  EXPECT_EQ(enemy->ballsHitted, 1);
  EXPECT_LT(ball->rigidBody->velocity().z, -1);  // flying back towards the user
}
