// The bonus stage's rules without its scene: the swipe's aim, the pull onto a nearby barrel,
// a barrel scoring once, the end of the game as a win or a loss, the barrels' shuffled places.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/minigame/PongBall.h"
#include "game/minigame/PongBarrel.h"
#include "game/minigame/PongController.h"
#include "game/minigame/PongPlayer.h"
#include "support/EngineFixture.h"

namespace pong_rules_test {

// Plays the rules with plain calls in place of a scene. A handler on the static end event stores
// what the game reported; `result` stays empty until then, which keeps "not ended yet" apart from
// a loss with no coins.
class PongRulesTest : public netkick::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    end = engine::Delegate<void(const PongTally&, int, int, bool)>::FromCallable(
        [this](const PongTally&, int, int coins, bool win) { result = Result{coins, win}; });
    PongController::onGameEnd += end;
  }
  void TearDown() override {
    // The handler captures this fixture while the event is static and outlives it, so it has to
    // come off before the fixture is gone.
    PongController::onGameEnd -= end;
    EngineTest::TearDown();
  }
  PongBarrel* Barrel(engine::Vector3 at, int coins) {
    engine::SceneObject* o = engine::CreateObject("Barrel");
    o->transform().SetPosition(at);
    auto* b = o->AddComponent<PongBarrel>();
    b->coins = coins;
    return b;
  }
  // The chances and barrels are filled in while the build scope is open. By the time this returns
  // the barrels have swapped places, so callers must read positions from the barrels and not from
  // `places`. Coins go by list index: the first barrel is worth 10, the second 20.
  PongController* Rules(int chances, const std::vector<engine::Vector3>& places) {
    engine::BuildScope scope;
    auto* rules = engine::CreateObject("PongController")->AddComponent<PongController>();
    rules->chances = chances;
    for (size_t i = 0; i < places.size(); ++i) rules->barrels.push_back(Barrel(places[i], 10 * static_cast<int>(i + 1)));
    return rules;
  }
  // One kick: counted, then it ends in `barrel` (or on the sand), and the turn settles.
  void Kick(PongController* rules, PongBarrel* barrel) {
    rules->OnPlayerHitBall({0.5f, 0.5f}, 0.2f);
    // A barrel that has already scored returns false here, so kicking at it again counts as a miss
    // on the sand.
    if (barrel && barrel->OnBallCollide())
      rules->OnBallHitInsideCup(barrel);
    else
      rules->OnBallHitGround();
    Step(40);
  }
  struct Result {
    int coins;
    bool win;
  };
  std::optional<Result> result;
  engine::Delegate<void(const PongTally&, int, int, bool)> end;
};

TEST_F(PongRulesTest, SwipesMapToAimsAcrossAndAlongTheBarrelArea) {
  struct Case {
    engine::Vector2 swipe, aim;
  };
  // Across, -1 to 1 maps onto 0 to 1, so a straight swipe aims at the middle, 0.5. Along, the
  // value is kept but held at 0 or above: -0.3 becomes 0.
  for (const Case& c : {Case{{-1, 0.5f}, {0, 0.5f}}, Case{{1, 0.5f}, {1, 0.5f}}, Case{{0, 0.5f}, {0.5f, 0.5f}},
                        Case{{0, -0.3f}, {0.5f, 0}}, Case{{0, 1}, {0.5f, 1}}}) {
    const engine::Vector2 aim = PongPlayer::AimOfSwipe(c.swipe);
    EXPECT_NEAR(aim.x, c.aim.x, 1e-5f) << c.swipe.x;
    EXPECT_NEAR(aim.y, c.aim.y, 1e-5f) << c.swipe.y;
  }
}

TEST_F(PongRulesTest, AnAimNearAStandingBarrelIsPulledBeyondItsMiddleAndAFarOneGoesAsAimed) {
  PongController* rules = Rules(5, {{-2, 0, 3}, {2, 0, 6}});
  engine::BuildScope scope;
  auto* ball = engine::CreateObject("Ball")->AddComponent<PongBall>();
  Step();
  const engine::Rect court = PongController::courtBounds;
  // Turns a point on the court into the 0 to 1 fractions that AimPoint takes, so the cases can be
  // written as positions.
  auto aimAt = [&](float x, float z) {
    return engine::Vector2((x - court.xMin()) / court.width, (z - court.yMin()) / court.height);
  };
  for (const auto& b : rules->barrels) {
    const engine::Vector3 p = b->transform().position();
    // The aim is 1.2 to the side and 1.0 short, about 1.56 away, and is still pulled: onto the
    // barrel's x and 1 beyond its z.
    const engine::Vector3 pulled = ball->AimPoint(aimAt(p.x + 1.2f, p.z - 1.0f));
    EXPECT_NEAR(pulled.x, p.x, 1e-4f);
    EXPECT_NEAR(pulled.z, p.z + 1, 1e-4f);
  }
  // The nearest barrel place, (-2, 3), is about 3 away from (0, 0.8), so nothing pulls this aim.
  const engine::Vector3 free = ball->AimPoint(aimAt(0, 0.8f));
  EXPECT_NEAR(free.x, 0, 1e-4f);
  EXPECT_NEAR(free.z, 0.8f, 1e-4f);
  // The lob from the kick spot lands on the aim point whatever the barrel's rim asks.
  float time = 0;
  const engine::Vector3 from(0, 0.5f, -3), to(1, 0, 5);
  // Lob returns the starting velocity and writes the flight time into `time`. Gravity acts on y
  // alone, so x and z are simply start plus velocity times time.
  const engine::Vector3 v = ball->Lob(from, to, -9.81f, time);
  EXPECT_GT(v.y, 0);
  EXPECT_NEAR(from.x + v.x * time, to.x, 1e-3f);
  EXPECT_NEAR(from.z + v.z * time, to.z, 1e-3f);
}

TEST_F(PongRulesTest, ABarrelScoresOnce) {
  PongController* rules = Rules(5, {{0, 0, 4}});
  Step();
  PongBarrel* b = rules->barrels.front().Get();
  EXPECT_TRUE(b->OnBallCollide());
  EXPECT_FALSE(b->OnBallCollide());
  EXPECT_TRUE(b->collected);
}

TEST_F(PongRulesTest, TheGameEndsAsAWinWhenNoBarrelIsLeftAndAsALossWhenTheKicksAreUsedUp) {
  struct Case {
    int chances, scored;
    bool win;
  };
  // The last barrel with the last kick; barrels gone with kicks to spare; kicks gone with a barrel up.
  for (const Case& c : {Case{2, 2, true}, Case{5, 2, true}, Case{2, 1, false}}) {
    // The cases share one fixture, so a result left from the case before would hide a game that
    // never ended.
    result.reset();
    PongController* rules = Rules(c.chances, {{-2, 0, 3}, {2, 0, 6}});
    rules->OnGameStart();
    int coins = 0;
    for (int kick = 0; kick < c.chances && !rules->ended(); ++kick) {
      // A scored barrel leaves the list, so front() is a fresh one for each kick. Once `scored`
      // kicks are used the target is null and the ball lands on the sand. With 5 chances and 2
      // scored, ended() stops the loop after the second kick.
      PongBarrel* target = kick < c.scored && !rules->barrels.empty() ? rules->barrels.front().Get() : nullptr;
      if (target) coins += target->coins;
      Kick(rules, target);
    }
    ASSERT_TRUE(result) << c.chances << " kicks, " << c.scored << " in";
    EXPECT_EQ(result->win, c.win);
    EXPECT_EQ(result->coins, coins);
    EXPECT_EQ(rules->ballsMissed, c.win ? 0 : c.chances - c.scored);
    engine::Destroy(&rules->Object());
    // 200 frames at 60 a second are 3.3 s, enough to outlast that delay before the next case
    // builds its own barrels.
    Step(200);  // the scored barrels go 3 s later
  }
}

TEST_F(PongRulesTest, TheBarrelsSwapTheirPlacesAtRandomOnEveryVisit) {
  const std::vector<engine::Vector3> places = {{-2, 0, 3}, {2, 0, 3}, {0, 0, 5}, {-2, 0, 7}, {2, 0, 7}};
  bool moved = false;
  for (int visit = 0; visit < 4; ++visit) {
    PongController* rules = Rules(5, places);
    std::vector<engine::Vector3> now;
    for (const auto& b : rules->barrels) now.push_back(b->transform().position());
    EXPECT_TRUE(std::is_permutation(now.begin(), now.end(), places.begin()));
    // One shuffle may by chance give back the starting order, so a change is asked for only once
    // over four visits. If all 120 orders of five barrels are equally likely, four unchanged
    // visits in a row are about 1 in 200 million.
    moved = moved || now != places;
    // The list of places is static and outlives each controller; it must still hold five entries
    // on the second visit, not ten.
    EXPECT_EQ(PongController::barrelsPositions.size(), places.size());
    for (const auto& b : rules->barrels) engine::Destroy(&b->Object());
    engine::Destroy(&rules->Object());
    Step();
  }
  EXPECT_TRUE(moved);
}

}  // namespace pong_rules_test
