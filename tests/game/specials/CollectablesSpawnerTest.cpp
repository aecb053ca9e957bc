// The rally's coin pick-ups: one per spot at most, the countdown carried from one rally to the
// next, a pick-up paid once, none in the career's first match, every point's set-up clearing
// the court.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/economy/CoinsManager.h"
#include "game/match/GlobalManager.h"
#include "game/specials/CollectableBehaviour.h"
#include "game/specials/CollectablesSpawner.h"
#include "support/EngineFixture.h"

namespace collectables_spawner_test {

class CollectablesSpawnerTest : public netkick::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CoinsManager::currentCoins = 0;
  }
  void TearDown() override {
    GlobalManager::currentTournament = {};
    GlobalManager::currentStage = {};
    EngineTest::TearDown();
  }
  // A spawner of `spots` spots, one pick-up every `seconds` of rally, in match `stage` of
  // tournament `tournament`.
  CollectablesSpawner* Make(int spots, float seconds, int tournament = 1, int stage = 2) {
    tournament_ = tournament;
    stage_ = stage;
    GlobalManager::currentTournament = engine::Delegate<int()>::FromCallable([this] { return tournament_; });
    GlobalManager::currentStage = engine::Delegate<int()>::FromCallable([this] { return stage_; });
    engine::BuildScope scope;
    auto* s = engine::CreateObject("Spawner")->AddComponent<CollectablesSpawner>();
    for (int i = 0; i < spots; ++i) s->positionsToSpawn.push_back(engine::Vector3(static_cast<float>(i), 3, 0));
    s->spawnTime = seconds;
    s->collectable = [](engine::Transform*) {
      engine::SceneObject* o = engine::CreateObject("Pickup");
      o->AddComponent<CollectableBehaviour>();
      return o;
    };
    return s;
  }
  static void Hit() { GlobalManager::onPlayerHitBall.Trigger(engine::Vector2(0.5f, 0.8f), 1); }
  static void Land() { GlobalManager::onBallHitGround.Invoke(nullptr); }
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  static size_t OnCourt(const CollectablesSpawner& s) { return s.collectablesSpawned.size(); }
  int tournament_ = 1, stage_ = 2;
};

TEST_F(CollectablesSpawnerTest, ALongRallyFillsEverySpotOnceAndAFreedSpotIsUsedAgain) {
  CollectablesSpawner* s = Make(3, 1);
  Step();
  Hit();
  Seconds(10);
  ASSERT_EQ(OnCourt(*s), 3u);
  EXPECT_TRUE(s->positionsAvailable.empty());
  std::set<engine::Vector3, bool (*)(const engine::Vector3&, const engine::Vector3&)> places(
      [](const engine::Vector3& a, const engine::Vector3& b) { return a.x < b.x; });
  for (auto& [index, c] : s->collectablesSpawned) places.insert(c->transform().position());
  EXPECT_EQ(places.size(), 3u) << "one pick-up per spot";
  // The one at spot 1 is collected: its spot stays taken while it plays out, then (the next
  // spawn long due) a new pick-up takes it.
  engine::Ref<CollectableBehaviour> taken = s->collectablesSpawned.at(1);
  taken->Collect();
  Seconds(0.2f);
  EXPECT_EQ(OnCourt(*s), 3u);
  EXPECT_TRUE(s->positionsAvailable.empty());
  Seconds(CollectableBehaviour::kCollectSeconds);
  EXPECT_FALSE(taken);
  ASSERT_EQ(OnCourt(*s), 3u);
  ASSERT_TRUE(s->collectablesSpawned.count(1));
  EXPECT_TRUE(s->collectablesSpawned.at(1));
}

TEST_F(CollectablesSpawnerTest, TheCountdownLeftWhenARallyEndsCarriesIntoTheNextRally) {
  CollectablesSpawner* s = Make(3, 5);
  Step();
  Hit();
  Seconds(2);
  Land();  // 3 s were left
  Seconds(20);
  EXPECT_EQ(OnCourt(*s), 0u) << "no pick-up between rallies";
  Hit();
  Seconds(2.8f);
  EXPECT_EQ(OnCourt(*s), 0u);
  Seconds(0.4f);
  EXPECT_EQ(OnCourt(*s), 1u);
  // Only the rally's first hit sets the clock: later hits do not restart it.
  Seconds(3);
  Hit();
  Seconds(2.2f);
  EXPECT_EQ(OnCourt(*s), 2u);
}

TEST_F(CollectablesSpawnerTest, APickUpPaysTenCoinsOnceHoweverOftenTheBallPasses) {
  CollectablesSpawner* s = Make(1, 1);
  Step();
  Hit();
  Seconds(1.2f);
  ASSERT_EQ(OnCourt(*s), 1u);
  CollectableBehaviour* c = s->collectablesSpawned.begin()->second.Get();
  c->Collect();
  c->Collect();
  EXPECT_EQ(CoinsManager::currentCoins, CollectableBehaviour::kCoins);
  Seconds(1);
  EXPECT_EQ(CoinsManager::currentCoins, CollectableBehaviour::kCoins);
}

TEST_F(CollectablesSpawnerTest, ThePointsSetUpClearsTheCourtAndGivesEverySpotBack) {
  CollectablesSpawner* s = Make(2, 1);
  Step();
  Hit();
  Seconds(3);
  ASSERT_EQ(OnCourt(*s), 2u);
  Land();
  GlobalManager::putPlayerToServe.Trigger();
  Step();
  EXPECT_EQ(OnCourt(*s), 0u);
  EXPECT_EQ(s->positionsAvailable.size(), 2u);
  EXPECT_TRUE(engine().FindObjectsOfType<CollectableBehaviour>().empty());
}

TEST_F(CollectablesSpawnerTest, TheCareersFirstMatchHasNoPickUpsAndTheNextOneHas) {
  struct Case {
    int tournament, stage;
    bool spawns;
  };
  for (const Case& c : {Case{0, 0, false}, Case{0, 1, true}, Case{1, 0, true}}) {
    CollectablesSpawner* s = Make(2, 1, c.tournament, c.stage);
    Step();
    for (int rally = 0; rally < 3; ++rally) {
      Hit();
      Seconds(2.5f);
      Land();
    }
    EXPECT_EQ(OnCourt(*s) > 0, c.spawns) << "tournament " << c.tournament << ", match " << c.stage;
    EXPECT_EQ(s->switchedOff(), !c.spawns);
    engine::Destroy(&s->Object());
    GlobalManager::putPlayerToServe.Trigger();
    Step();
  }
}

}  // namespace collectables_spawner_test
