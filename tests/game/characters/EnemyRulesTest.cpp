// The opponent's own rules: where its walks end, aimed and wild shots, the tutorial, special
// shots, the strike timer, and wearing the announced opponent's model.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Console.h"
#include "engine/core/Random.h"
#include "game/characters/CharacterConfig.h"
#include "game/characters/CharacterMover.h"
#include "game/characters/CharacterPrefab.h"
#include "game/match/ScoreController.h"
#include "game/match/TargetBehaviour.h"
#include "game/presentation/VersusScreen.h"
#include "game/progression/MatchConfig.h"
#include "tests/game/characters/RallyFixture.h"

using engine::Vector2;
using engine::Vector3;
using netkick::testing::RallyTest;

namespace {

// The opponent mid-rally, having just touched the ball.
void Touching(EnemyBehaviour* enemy, BallBehaviour* ball) {
  enemy->ballControlled = ball;
  enemy->waitingToDefend = true;
}

}  // namespace

TEST_F(RallyTest, EveryWalkOfTheOpponentEndsAtTheUsersLandingMarker) {
  Step(30);
  TakeAnOpponentsShot();
  const Vector3 marker(1.5f, 0.02f, 3.2f);
  ball->target->SetTargetNewPosition(marker);
  enemy->moveToCenterOfCourt = true;
  enemy->inPosition = true;
  enemy->waitingToDefend = false;
  for (auto ask : {+[](EnemyBehaviour* e) { e->OnEndServing(); }, +[](EnemyBehaviour* e) { e->OnFinishAttack(); }}) {
    enemy->transform().SetPosition(Vector3(-2, 0, 6));
    ask(enemy);
    ASSERT_TRUE(StepUntil([&] { return enemy->inPosition; }, 4));
    EXPECT_NEAR(enemy->transform().position().x, marker.x, 1e-4f);
    EXPECT_NEAR(enemy->transform().position().z, marker.z, 1e-4f);
  }
  // Receiving too: the announced landing point is not where it runs.
  enemy->ListenToCalculatedPosition();
  enemy->transform().SetPosition(Vector3(-2, 0, 6));
  enemy->inPosition = false;
  GlobalManager::onBallCalculatedPosition.Invoke(ball, Vector3(-3, 0, 7), Vector3(0, 2, 6), 1.4f, true, false);
  enemy->SetInRangeToReaction(true);
  ASSERT_TRUE(StepUntil([&] { return enemy->inPosition; }, 4));
  EXPECT_NEAR(enemy->transform().position().z, marker.z, 1e-4f);
}

TEST_F(RallyTest, ShotsAreAimedWhileThePrecisionLastsThenWildAndASeedReplaysThem) {
  Step(30);
  CharacterConfig* config = enemy->characterConfig;
  ASSERT_NE(config, nullptr);
  MatchManager::currentMatchState = MatchState::Play;
  auto rally = [&](uint64_t seed) {
    engine::Random::InitState(seed);
    config->precisionLife = 2;
    config->currentPrecisionLife = 2;
    enemy->ballsHitted = 0;
    hub.enemyAims.clear();
    for (int hit = 0; hit < 8; ++hit) {
      Touching(enemy, ball);
      enemy->OnAttackHitBall();
    }
    return hub.enemyAims;
  };
  std::vector<Vector2> aims = rally(21);
  ASSERT_EQ(aims.size(), 8u);
  bool wild = false;
  for (size_t i = 0; i < aims.size(); ++i) {
    bool net = aims[i].y >= 0.405f && aims[i].y <= 0.495f;
    if (i == 0) {
      EXPECT_FALSE(net) << "a rally's first hit is aimed";
    }
    if (!net) {
      EXPECT_GE(aims[i].y, 0.15f);
      EXPECT_LE(aims[i].y, 0.35f);
    }
    if (wild) {
      EXPECT_TRUE(net) << "once the budget is spent every shot is wild (hit " << i << ")";
    }
    wild = wild || net;
  }
  EXPECT_TRUE(wild);
  EXPECT_EQ(rally(21), aims);  // the same seed, the same shots
  EXPECT_NE(rally(22), aims);
  // A serve is always aimed, whatever is left of the budget.
  MatchManager::currentMatchState = MatchState::Serving;
  config->currentPrecisionLife = 0;
  enemy->ballsHitted = 5;
  hub.enemyAims.clear();
  Touching(enemy, ball);
  enemy->OnAttackHitBall();
  EXPECT_LE(hub.enemyAims.back().y, 0.35f);
}

TEST_F(RallyTest, WithNoBudgetOnlyARallysFirstHitIsAimed) {
  Step(30);
  MatchManager::currentMatchState = MatchState::Play;
  enemy->characterConfig->currentPrecisionLife = 0;
  enemy->ballsHitted = 0;
  for (int hit = 0; hit < 4; ++hit) {
    Touching(enemy, ball);
    enemy->OnAttackHitBall();
  }
  // The count includes the hit being made: below 2 means the first.
  ASSERT_EQ(hub.enemyAims.size(), 4u);
  EXPECT_LE(hub.enemyAims[0].y, 0.35f);
  for (int i = 1; i < 4; ++i) EXPECT_GE(hub.enemyAims[i].y, 0.405f) << i;
}

TEST_F(RallyTest, InATutorialMatchTheOpponentNeverWandersAfterItsHits) {
  // Only the hits' own walks are looked at: no points, so no serves walking it home.
  engine::Destroy(engine::Engine::Current().FindObjectOfType<ScoreController>());
  Step(30);
  MatchConfig tutorial;
  tutorial.isTutorial = true;
  for (bool isTutorial : {true, false}) {
    LevelManager::Career().currentMatch = isTutorial ? &tutorial : nullptr;
    bool walked = false;
    for (uint64_t seed = 1; seed <= 6 && !walked; ++seed) {
      engine::Random::InitState(seed);
      enemy->characterMover->StopMoving();
      Touching(enemy, ball);
      enemy->OnAttackHitBall();
      for (int i = 0; i < 60; ++i) {
        Step(1);
        walked = walked || enemy->characterMover->walking();
      }
    }
    EXPECT_EQ(walked, !isTutorial);
  }
  LevelManager::Career().currentMatch = nullptr;
}

TEST_F(RallyTest, ASpecialShotCannotBeTrappedOrStruckOnlySuffered) {
  Step(30);
  SpecialController::specialEnable = true;
  enemy->waitingToDefend = enemy->inPosition = true;
  enemy->ballControlled = ball;
  enemy->currentStrikeConfig = enemy->strikesConfig.front();
  enemy->OnTimeToControlFinish();
  Step(15);
  EXPECT_EQ(enemy->playerAnimator->GetCurrentStateInfo().name, "HittedByBall");
  enemy->OnTimeToParryFinish();
  EXPECT_TRUE(hub.controls.empty());
  EXPECT_FALSE(enemy->attacked);
  SpecialController::specialEnable = false;
}

TEST_F(RallyTest, TheStrikeTimerFiresInTheFirstFrameTheBallIsWithinItsLead) {
  Step(30);
  // A ball dropped from 6 m; the strike meets it at 1 m with a 0.3 s lead.
  TakeAnOpponentsShot();
  ball->rigidBody->SetKinematic(false);
  ball->transform().SetPosition(Vector3(0, 6, 3));
  ball->rigidBody->SetVelocity(Vector3(0));
  StrikesConfig s;
  s.attack = Attacks::Kneeing;
  s.timeBallFallInAttack = 0.3f;
  s.ballPositionInAttack = Vector3(0, 1, 0);
  enemy->strikesConfig = {s};
  enemy->currentStrikeConfig = s;
  enemy->waitingToDefend = enemy->inPosition = true;
  enemy->ballControlled = ball;
  Step(1);
  enemy->OnStrikeChoosed();
  const float lead = 0.3f + 1.0f / 60;
  float previous = ball->GetTimeRemaningToHeight(1);
  ASSERT_GT(previous, lead);
  int frames = 0;
  while (!enemy->attacked && frames < 120) {
    previous = ball->GetTimeRemaningToHeight(1);
    Step(1);
    ++frames;
  }
  ASSERT_TRUE(enemy->attacked);
  EXPECT_GT(previous, lead);                             // not a frame early
  EXPECT_LE(ball->GetTimeRemaningToHeight(1), lead);     // and not a frame late
}

TEST_F(RallyTest, TheAnnouncedOpponentIsWornWithItsStrikesAndControllerOnTheFirstMatch) {
  Step(30);
  CharacterConfig* next = GameAssets::characters()->Find("jade");
  ASSERT_NE(next, nullptr);
  engine::SceneObject* before = enemy->currentCharacter.Get();
  GlobalManager::firstMatch = true;
  engine::Console::ClearHistory();
  GlobalManager::onGetEnemyConfig.Invoke(next);
  EXPECT_TRUE(enemy->characterConfigured);
  EXPECT_EQ(enemy->currentCharacter->name(), next->prefabName());
  EXPECT_NE(enemy->currentCharacter.Get(), before);
  CharacterPrefab* prefab = enemy->currentCharacter->GetComponent<CharacterPrefab>();
  EXPECT_EQ(enemy->strikesConfig.size(), prefab->strikesConfig.size());
  EXPECT_EQ(enemy->fakeBall.Get(), prefab->fakeBall.Get());
  EXPECT_EQ(enemy->controlBall, next->controlBall);
  EXPECT_EQ(enemy->characterMover->characterConfig, next);
  Step(2);
  // The animator drives the new model's joints: the old model is out of its hierarchy.
  EXPECT_EQ(enemy->playerAnimator->transform().Find("hips"), enemy->currentCharacter->transform().Find("hips"));
  EXPECT_FALSE(engine::Console::HistoryContains("which is not under it", engine::LogType::Warning));
  // Outside the first match the model waits for the versus screen.
  GlobalManager::firstMatch = false;
  GlobalManager::onGetEnemyConfig.Invoke(GameAssets::characters()->Find("leo"));
  EXPECT_FALSE(enemy->characterConfigured);
  EXPECT_EQ(enemy->currentCharacter->name(), next->prefabName());
  GlobalManager::onShowVersus.Invoke();
  EXPECT_EQ(enemy->currentCharacter->name(), std::string("Leo"));
  GlobalManager::firstMatch = true;
}

// The opponent's serve waits a moment after its placement; a second placement restarts that
// wait and the user's placement drops it: the opponent serves once, or not at all.
TEST_F(RallyTest, APendingServeOfTheOpponentGoesOnceAndNeverAfterTheUsersPlacement) {
  struct Case {
    const char* name;
    bool userPlacedAfter;
    size_t serves;
  };
  // The user's placement first: it leaves the ball waiting for the next case.
  for (const Case& c : {Case{"then the user's serve", true, 0}, Case{"placed twice", false, 1}}) {
    SCOPED_TRACE(c.name);
    hub = {};
    GiveServeToOpponent();
    Step(20);
    if (c.userPlacedAfter) {
      if (GameManager::Instance) GameManager::Instance->_isPlayerServing = true;
      GlobalManager::putPlayerToServe.Trigger();
    } else {
      GiveServeToOpponent();
    }
    Step(150);
    EXPECT_EQ(Hits("enemy"), c.serves);
  }
}

// A trapped ball glides into the hold before the ball follows it; the rally ending during the
// glide ends the hold for good (the following used to start afterwards, pinning the ball).
TEST_F(RallyTest, ARallyEndingWhileATrapGlidesLeavesTheBallFree) {
  Step(30);
  for (bool strikeBefore : {false, true}) {
    SCOPED_TRACE(strikeBefore ? "strike chosen before" : "strike chosen after");
    TakeAnOpponentsShot();
    Touching(enemy, ball);
    enemy->inPosition = true;
    enemy->calculateStrikeBefore = strikeBefore;
    enemy->CalculateStrike(ball);
    const StrikesConfig* s = enemy->strike();
    ASSERT_NE(s, nullptr);
    enemy->Control(s->control, s->attack);
    Step(2);
    enemy->OnBallHitGround(ball);
    Step(static_cast<int>(s->timeToControlBall * 60) + 20);
    EXPECT_FALSE(enemy->IsRoutineRunning(enemy->controlledBallFollowingFake));
  }
}
