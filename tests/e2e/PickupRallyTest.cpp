// A coin pick-up met the way a player meets it: from the title into the tour's second match,
// the autoplay bot's swipes (through the scripted finger) keeping rallies going until the ball
// flies through a pick-up; the +10 coins arrive once and the coins fly to the counter.
#include <gtest/gtest.h>

#include <string>

#include "app/AutoplayBot.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CoinsManager.h"
#include "game/persistence/SaveKeys.h"
#include "game/progression/LevelManager.h"
#include "game/progression/LoadingUIView.h"
#include "game/progression/TournamentConfig.h"
#include "game/progression/TournamentsConfig.h"
#include "game/specials/CollectableBehaviour.h"
#include "game/specials/CollectablesSpawner.h"
#include "support/GameFixture.h"

using engine::PreferenceStore;

namespace pickup_rally_test {

class PickupRallyTest : public netkick::testing::GameTest {
 protected:
  // The first tournament's second match next (the career's very first match has no pick-ups).
  static void PlantSecondMatch(int coins) {
    PreferenceStore::SetInt("Loaded", 1);
    PreferenceStore::SetInt(SaveKeys::kCurrentCoins, coins);
    TournamentConfig* t = GameAssets::tournaments()->tournaments[0];
    t->UnlockTournament(true);
    for (MatchConfig& m : t->matches) {
      m.unlocked = m.matchId <= 1;
      m.cleared = m.matchId < 1;
    }
    t->SaveMatches();
    PreferenceStore::SetInt("lastUnlockedMatch", 1);
    PreferenceStore::SetInt("tournamentId", 0);
    PreferenceStore::SetInt("matchId", 1);
  }
  bool ReachScene(const std::string& scene) {
    return engine().StepUntil(
        [&] {
          return engine().scenes().GetActiveScene().name() == scene && LoadingUIView::instance &&
                 !LoadingUIView::instance->curtainClosed();
        },
        10);
  }
  void TapObject(engine::ScriptedInput& finger, const std::string& objectName) {
    engine::SceneObject* o = engine().Find(objectName);
    ASSERT_TRUE(o) << objectName;
    finger.Tap(engine::RectTransform::Of(*o)->screenRect().center());
    Step(30);
  }
  static CollectableBehaviour* Collected() {
    for (CollectableBehaviour* c : engine::Engine::Current().FindObjectsOfType<CollectableBehaviour>())
      if (c->popped) return c;
    return nullptr;
  }
};

TEST_F(PickupRallyTest, TheBallThroughAPickupInARallyPaysTenCoinsOnceAndFliesThemToTheCounter) {
  PlantSecondMatch(50);
  auto finger = engine::ScriptedInput::Install();
  engine().scenes().LoadScene("Loader");
  Step(2);
  TapObject(*finger, "StartButton");
  ASSERT_TRUE(ReachScene("Menu"));
  TapObject(*finger, "PlayButton");
  ASSERT_TRUE(ReachScene("NewMatchScene"));
  ASSERT_EQ(LevelManager::Career().currentMatch->matchId, 1);
  auto* spawner = engine().FindObjectOfType<CollectablesSpawner>();
  ASSERT_TRUE(spawner);
  EXPECT_FALSE(spawner->switchedOff());
  finger.reset();
  // From here on the bot's finger plays: the versus screen's button, serves and returns.
  engine::CreateObject("Autoplay")->AddComponent<netkick::app::AutoplayBot>()->seed = 3;
  // Frame by frame, so the frame of the pick-up is the one looked at.
  int coinsBefore = CoinsManager::currentCoins;
  CollectableBehaviour* pickup = nullptr;
  ASSERT_TRUE(engine().StepUntil(
      [&] {
        if ((pickup = Collected())) return true;
        coinsBefore = CoinsManager::currentCoins;
        return false;
      },
      300))
      << "no pick-up was collected";
  EXPECT_EQ(CoinsManager::currentCoins, coinsBefore + CollectableBehaviour::kCoins);
  EXPECT_TRUE(engine().Find("FlyingCoin")) << "the coins fly to the counter";
  // The pick-up spins away without paying again, and its spot is free for the next one.
  const int spot = pickup->position;
  engine::Ref<CollectableBehaviour> held = pickup;
  ASSERT_TRUE(engine().StepUntil([&] { return !held; }, 3));
  EXPECT_EQ(CoinsManager::currentCoins, coinsBefore + CollectableBehaviour::kCoins);
  EXPECT_FALSE(spawner->collectablesSpawned.count(spot));
}

}  // namespace pickup_rally_test
