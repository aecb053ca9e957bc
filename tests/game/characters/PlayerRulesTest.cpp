// The user's character's own rules: the aim of a swipe, when a swipe or a tap counts, receiving
// every announced ball, the aura, the end of a match and the position query.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "game/characters/CharacterMover.h"
#include "game/match/TargetBehaviour.h"
#include "tests/game/characters/RallyFixture.h"

using engine::Vector2;
using engine::Vector3;
using netkick::testing::RallyTest;

// A swipe of 0.25 to the side moves the aim from 0.5 to 0.65. At that rate a full swipe would
// reach 1.1, but x is held at 1.05, and (3, 9) gives the same aim as (1, 1). A downward swipe
// leaves y at 0.625, the same as no swipe.
TEST(PlayerAimTest, SwipesMapOntoTheOpponentsHalf) {
  struct Case {
    Vector2 swipe;
    Vector3 aim;
  } cases[] = {{{0, 0}, {0.5f, 0.625f, 0}}, {{1, 1}, {1.05f, 1.1f, 0}}, {{-1, -1}, {-0.05f, 0.625f, 0}},
               {{0.25f, 0.5f}, {0.65f, 0.85f, 0}}, {{3, 9}, {1.05f, 1.1f, 0}}};
  for (const Case& c : cases) {
    Vector3 aim = PlayerBehaviour::AimOfSwipe(c.swipe);
    EXPECT_NEAR(aim.x, c.aim.x, 1e-5f) << c.swipe.x << "," << c.swipe.y;
    EXPECT_NEAR(aim.y, c.aim.y, 1e-5f) << c.swipe.x << "," << c.swipe.y;
    EXPECT_EQ(aim.z, 0);
  }
}

TEST_F(RallyTest, SwipesCountOnlyWhileServingOrReceiving) {
  Step(30);
  GiveServeToOpponent();  // the user is not serving now
  Step(2);
  ASSERT_FALSE(player->serving);
  // Puts the character in the state before a ball is announced, where a swipe must leave even the
  // aim untouched.
  player->canAttack = false;
  Vector3 before = player->attackAngle;
  player->OnSwipe(Vector2(0.8f, 0.8f), 0.2f);
  EXPECT_EQ(player->attackAngle, before);  // before any ball was announced: nothing
  EXPECT_FALSE(player->attacked);

  // Outside a rally a swipe changes the aim and arms a strike that is dropped.
  player->canAttack = true;
  // The swipe is now accepted, but the character is not defending, so there is no rally for the
  // strike to belong to.
  player->waitingToDefend = false;
  player->OnSwipe(Vector2(0.8f, 0.8f), 0.2f);
  EXPECT_NE(player->attackAngle, before);
  // A second and a half gives the armed strike time to be dropped; checking at once would not show
  // that it never comes.
  Step(90);
  EXPECT_FALSE(player->attacked);
  EXPECT_TRUE(player->waitingInput);
  EXPECT_EQ(Hits("player"), 0u);
}

// The limit in z lies between 4.9, which moves, and 5, which does not. The paused tap at z -2 is
// well within it, so the pause alone refuses that one.
TEST_F(RallyTest, TapsMoveOnlyOnTheUsersSideDuringARallyAndNotWhilePaused) {
  Step(30);
  player->canMoveToPosition = true;
  TakeAnOpponentsShot();
  CharacterMover* mover = player->characterMover.Get();
  struct Case {
    Vector3 tap;
    bool paused;
    bool moves;
  } cases[] = {{{1, 0, 5}, false, false}, {{1, 0, 7}, false, false}, {{1, 0, -2}, true, false}, {{1, 0, 4.9f}, false, true},
               {{-1, 0, -3}, false, true}};
  for (const Case& c : cases) {
    // Ends the walk of the previous case, so that walking() answers for this tap.
    mover->StopMoving();
    GlobalManager::paused = c.paused;
    player->ClickToMove(c.tap);
    EXPECT_EQ(mover->walking(), c.moves) << c.tap.z << (c.paused ? " paused" : "");
  }
  // The flag is static and outlives the loop, so it is put back before the taps below.
  GlobalManager::paused = false;
  // Once the ball has landed taps wait for the next hit.
  mover->StopMoving();
  GlobalManager::onBallHitGround.Invoke(ball);
  player->ClickToMove(Vector3(0, 0, -3));
  EXPECT_FALSE(mover->walking());
  // The same tap was refused just above; the opponent's hit is what makes taps count again.
  GlobalManager::onEnemyHitBall.Invoke(Vector2(0.5f, 0.25f), 1.0f);
  player->ClickToMove(Vector3(0, 0, -3));
  EXPECT_TRUE(mover->walking());
}

TEST_F(RallyTest, TheUserWalksToReceiveEvenABallGoingOutOrIntoTheNet) {
  Step(30);
  TakeAnOpponentsShot();
  Step(240);  // the shot's own reaction timer has run out: only the cases below move the sides
  for (bool inside : {false, true}) {
    // An announcement uses up the listening, so both sides are armed again for each case.
    player->ListenToCalculatedPosition();
    enemy->ListenToCalculatedPosition();
    player->characterMover->StopMoving();
    enemy->characterMover->StopMoving();
    Vector3 landing(1.5f, 0.02f, -3);
    GlobalManager::onBallCalculatedPosition.Invoke(ball, landing, Vector3(0, -1, -5), 1.2f, inside, !inside);
    EXPECT_FALSE(player->listeningToCalculatedPosition());  // one announcement per hit
    EXPECT_FALSE(enemy->listeningToCalculatedPosition());
    // The marker is where the character should stand, not where the ball lands: with a landing x
    // of 1.5 and a strike offset of 0.3 it goes to 1.2, which brings the ball to the strike point.
    Vector3 marker = ball->enemyTarget->transform().position();
    EXPECT_NEAR(marker.x, landing.x - player->strike()->ballPositionInAttack.x, 1e-4f);
    EXPECT_NEAR(marker.z, landing.z - player->strike()->ballPositionInAttack.z, 1e-4f);
    // Both sides are put in reaction range, so the landing flags are what separates the walker
    // from the one that stays.
    player->SetInRangeToReaction(true);
    enemy->SetInRangeToReaction(true);
    Step(2);
    EXPECT_TRUE(player->characterMover->walking()) << inside;
    // The opponent walks only to balls that land in.
    EXPECT_EQ(enemy->characterMover->walking(), inside);
  }
}

TEST_F(RallyTest, TheAuraShowsExactlyWhenTheNextHitStartsASpecialShot) {
  bool next = false;
  // The delegate reads the local variable by reference, so it has to be detached before the test
  // returns.
  SpecialController::willEnableSpecialInNextHit = engine::Delegate<bool()>::FromCallable([&] { return next; });
  for (bool value : {true, false, true}) {
    next = value;
    SpecialController::incraseSpecialBar.Invoke();
    EXPECT_EQ(player->specialAura->activeSelf(), value);
  }
  // The last value was true, so the aura is showing here and the landing is what hides it.
  GlobalManager::onBallHitGround.Invoke(ball);
  EXPECT_FALSE(player->specialAura->activeSelf());
  SpecialController::willEnableSpecialInNextHit = {};
}

TEST_F(RallyTest, AtTheEndTheWinnerPlaysOneOfItsTwoWinsAndTheLoserItsLoss) {
  std::set<int> wins;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    engine::Random::InitState(seed);
    // Both flags are lowered each round, so the checks prove that this round's event raised them.
    player->won = enemy->lose = false;
    GlobalManager::onPlayerWin.Invoke();
    wins.insert(player->playerAnimator->GetInteger("winAnimation"));
    EXPECT_TRUE(player->won);
    EXPECT_TRUE(enemy->lose);
  }
  // Twelve seeds must produce both animations and no other index.
  EXPECT_EQ(wins, (std::set<int>{0, 1}));
  // The loop never steps the scene, so the animator gets its first frames to reach the losing
  // state here.
  Step(20);
  EXPECT_EQ(enemy->playerAnimator->GetCurrentStateInfo().name, "Lose");
  EXPECT_TRUE(player->victoryParticle->activeSelf());
  EXPECT_FALSE(player->characterMover->lookToBall);
}

TEST_F(RallyTest, PositionInCourtIsTheShareOfTheCourtClamped) {
  struct Case {
    Vector3 at;
    Vector2 share;
  } cases[] = {{{3.75f, 0, 8}, {0.5f, 0.5f}}, {{-2, 0, -5}, {0, 0}}, {{30, 0, 40}, {1, 1}}};
  // The share is the position divided by the court's size: an x of 3.75 gives 0.5, -2 is held at 0
  // and 30 at 1.
  const engine::Rect court = MatchManager::courtBounds;
  for (const Case& c : cases) {
    player->transform().SetPosition(c.at);
    Vector2 p = player->GetPlayerPositionInCourt();
    EXPECT_NEAR(p.x, engine::Clamp01(c.at.x / court.width), 1e-5f);
    EXPECT_NEAR(p.y, engine::Clamp01(c.at.z / court.height), 1e-5f);
    EXPECT_NEAR(p.x, c.share.x, 1e-5f);
  }
  EXPECT_EQ(GlobalManager::GetPlayerPositionInCourt(), player->GetPlayerPositionInCourt());
}

TEST_F(RallyTest, TheReceptionMarkerWithinTheReachPutsTheUserInRangeToShoot) {
  Step(30);
  TargetBehaviour* reception = ball->enemyTarget.Get();
  ASSERT_NE(reception, nullptr);
  Vector3 at = player->transform().position();
  // About 0.58 m away on the ground, inside the reach; the second placement, 4 m to the side, is
  // outside it. The steps after each let the character notice the marker.
  reception->SetTargetNewPosition(at + Vector3(0.5f, 0.02f, 0.3f));
  Step(3);
  EXPECT_TRUE(player->InRangeToShoot());
  reception->SetTargetNewPosition(at + Vector3(4, 0.02f, 0));
  Step(3);
  EXPECT_FALSE(player->InRangeToShoot());
}
