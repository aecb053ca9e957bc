/*
 * Checks the rules that decide a point and the way match, game and ball components pass events to
 * one another. The first test calls the static court rule directly with landing points. The others
 * build hub, match manager, game manager and ball, fire the static events a real match would fire,
 * and read the resulting state, points and server. Handlers are subscribed in SetUp and must be
 * removed in TearDown, because the events are static and outlast the fixture.
 */
#include <gtest/gtest.h>

#include "game/match/BallBehaviour.h"
#include "game/match/GameManager.h"
#include "game/match/GlobalManager.h"
#include "game/match/InputManager.h"
#include "game/match/MatchManager.h"
#include "support/EngineFixture.h"

using engine::Vector2;
using netkick::testing::EngineTest;

TEST(MatchRules, PointDecisionByCourtRule) {
  // Corner plus size: x runs from -3.75 to 3.75 and z from -8 to 8. The point's second coordinate
  // is the world z.
  MatchManager::courtBounds = engine::Rect(-3.75f, -8.0f, 7.5f, 16.0f);
  struct Case {
    Vector2 p;
    Character last;
    bool toPlayer;
    bool inside;
  } cases[] = {
      {{0, 0}, Character::Player, true, true},          // the net line counts as the opponent's half
      {{1, 4}, Character::Player, true, true},
      {{1, -4}, Character::Oponnent, false, true},      // in the court: whoever struck last
      {{1, -4}, Character::Player, false, true},
      {{0, 9}, Character::Player, false, false},        // out after the user's shot
      {{0, -9}, Character::Oponnent, true, false},      // out after the opponent's shot
      {{3.75f, 2}, Character::Player, false, false},    // maximum x edge is outside
      {{0, 8}, Character::Player, false, false},        // maximum z edge is outside
      {{-3.75f, -8}, Character::Player, false, true},   // minimum edges are inside
  };
  for (const Case& c : cases) {
    // Inside the court the half decides and the last striker does not matter; outside, the point
    // goes against whoever struck last. So (0, 9) after the user's shot is the opponent's point,
    // and (1, 4) is the user's.
    auto d = MatchManager::DecidePoint(c.p, c.last);
    EXPECT_EQ(d.toPlayer, c.toPlayer) << c.p.x << "," << c.p.y;
    EXPECT_EQ(d.insideCourt, c.inside) << c.p.x << "," << c.p.y;
  }
  // The side at exactly 0 differs between the two functions: here it is "player", while
  // DecidePoint gives a ball on the net line to the user as if it fell in the opponent's half.
  EXPECT_EQ(MatchManager::DetectSide(0.1f), "opponent");
  EXPECT_EQ(MatchManager::DetectSide(0.0f), "player");
}

namespace {
class MatchSpineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* hub = engine::CreateObject("GlobalManager")->AddComponent<GlobalManager>();
    (void)hub;
    match = engine::CreateObject("MatchManager")->AddComponent<MatchManager>();
    game = engine::CreateObject("GameManager")->AddComponent<GameManager>();
    ball = engine::CreateObject("Ball")->AddComponent<BallBehaviour>();
    // Lets the components start before the test's own handlers join and events are fired.
    Step();
    // Stored in a member because TearDown needs the same delegate to unsubscribe it.
    scoreHandler = engine::Delegate<void(bool)>::FromCallable([this](bool inside) {
      ++playerPoints;
      lastInside = inside;
    });
    enemyHandler = engine::Delegate<void(bool)>::FromCallable([this](bool inside) {
      ++enemyPoints;
      lastInside = inside;
    });
    throwHandler = engine::Delegate<void(Vector2, float)>::FromCallable([this](Vector2, float) { ++throws; });
    GlobalManager::onPlayerScore += scoreHandler;
    GlobalManager::onEnemyScore += enemyHandler;
    MatchManager::onPlayerThrowBall += throwHandler;
  }
  void TearDown() override {
    // Unsubscribe while the fixture is still alive: the handlers hold `this`, and a later event
    // would otherwise call into a destroyed object.
    GlobalManager::onPlayerScore -= scoreHandler;
    GlobalManager::onEnemyScore -= enemyHandler;
    MatchManager::onPlayerThrowBall -= throwHandler;
    EngineTest::TearDown();
  }
  // Plays the end of a rally: the ball is put at (x, z) just above the ground, its last touch is
  // set, and the ground hit is announced. The touch must come before the announcement, which is
  // when the point is decided.
  void Land(float x, float z, Character last) {
    ball->transform().SetPosition({x, 0.1f, z});
    // `last` took the ball and let it go: the last touch is theirs.
    ball->OnCharacterControl(last);
    ball->OnCharacterLoseControl();
    GlobalManager::onBallHitGround.Invoke(ball);
  }
  MatchManager* match = nullptr;
  GameManager* game = nullptr;
  BallBehaviour* ball = nullptr;
  engine::Delegate<void(bool)> scoreHandler, enemyHandler;
  engine::Delegate<void(Vector2, float)> throwHandler;
  int playerPoints = 0, enemyPoints = 0, throws = 0;
  bool lastInside = false;
};
}  // namespace

TEST_F(MatchSpineTest, SwipesReachTheCharacterOnlyOnceTheGameHasStarted) {
  EXPECT_EQ(MatchManager::currentMatchState, MatchState::Starting);
  // The match is still in its starting state, so the swipe must not be passed on as a throw.
  InputManager::onSwipe.Invoke({0, 1}, 0.3f);
  EXPECT_EQ(throws, 0);
  GlobalManager::onGameStart.Invoke();
  GlobalManager::onGameStart.Invoke();  // a second start must not double the swipes
  EXPECT_EQ(MatchManager::currentMatchState, MatchState::Serving);
  InputManager::onSwipe.Invoke({0, 1}, 0.3f);
  EXPECT_EQ(throws, 1);
  // The user's hit ends the serving phase.
  GlobalManager::onPlayerHitBall.Trigger({0.5f, 0.8f}, 1.0f);
  EXPECT_EQ(MatchManager::currentMatchState, MatchState::Play);
}

TEST_F(MatchSpineTest, RallyEndGivesThePointAndResetsTheAttackModifier) {
  MatchManager::currentAttackGravityModifier = 2.5f;
  // z = 0 counts as the opponent's half, so this is the user's point and inside the court.
  Land(0, 0, Character::Oponnent);
  EXPECT_EQ(playerPoints, 1);
  EXPECT_TRUE(lastInside);
  EXPECT_FLOAT_EQ(MatchManager::currentAttackGravityModifier, 1.0f);
  // z = 12 lies beyond the edge at 8 after the user's shot: the opponent's point, and outside.
  Land(0, 12, Character::Player);
  EXPECT_EQ(enemyPoints, 1);
  EXPECT_FALSE(lastInside);
}

TEST_F(MatchSpineTest, PlayBecomesLiveForTheRightServer) {
  GlobalManager::OnMatchStart.Invoke();
  EXPECT_TRUE(game->IsGamePlaying());
  Land(0, 3, Character::Player);  // user wins the point: rally over, user serves next
  EXPECT_FALSE(game->IsGamePlaying());
  // The user is the next server, so a serve reported for the opponent must not start play.
  GlobalManager::OnEnemyHitBallServing.Invoke();
  EXPECT_FALSE(game->IsGamePlaying());
  // When the user serves, the end of the transition is enough to make play live.
  GlobalManager::OnRoundTransitionEnd.Invoke();
  EXPECT_TRUE(game->IsGamePlaying());
  Land(0, -3, Character::Player);  // opponent's point: it serves next
  // When the opponent serves, the transition alone is not enough; play waits for its serve to be
  // hit.
  GlobalManager::OnRoundTransitionEnd.Invoke();
  EXPECT_FALSE(game->IsGamePlaying());
  GlobalManager::OnEnemyHitBallServing.Invoke();
  EXPECT_TRUE(game->IsGamePlaying());
  GlobalManager::onTutorialServeFailed.Invoke();
  EXPECT_TRUE(game->IsGamePlaying());
  // The opponent had the serve before; a failed tutorial serve hands it to the user and leaves
  // play running.
  EXPECT_TRUE(game->IsPlayerServing());
  GlobalManager::onPlayerLose.Invoke();
  EXPECT_FALSE(game->IsGamePlaying());
}

TEST_F(MatchSpineTest, SecondGameManagerDestroysItself) {
  auto* second = engine::CreateObject("GameManager2")->AddComponent<GameManager>();
  engine::Ref<GameManager> ref(second);
  Step();
  EXPECT_FALSE(ref);
  // The newcomer removes itself without taking over the static reference, which still points to
  // the first manager.
  EXPECT_EQ(GameManager::Instance, game);
}
