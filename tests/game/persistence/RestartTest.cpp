// A run of play, then a new engine on the same data folder: everything earned is still there.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/cards/BoosterBoxSO.h"
#include "game/cards/CardCatalog.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CardPoolSO.h"
#include "game/cards/CharacterDataSO.h"
#include "game/economy/CoinsManager.h"
#include "game/economy/IntegerSO.h"
#include "game/economy/UpgradeConfig.h"
#include "game/economy/UpgradeScreen.h"
#include "support/EngineFixture.h"

using netkick::testing::EngineTest;

namespace {

// What must survive a restart. The defaulted comparison covers every member, so a new kind of
// progress is checked as soon as it is added here and filled in by Snapshot.
struct Progress {
  int coins = 0, total = 0;
  std::vector<CardParameters::PersistentData> cards;
  std::vector<std::string> slots;
  std::vector<int> upgradeLevels;
  bool operator==(const Progress&) const = default;
};

// One run of the game's persistent parts, as the boot builds them.
struct GameRun {
  GameRun() {
    // The bounds are static and are set before the coins component exists. The upgrades are
    // likewise in place before the Step below gives the new objects their first frame.
    CoinsManager::balanceBounds = IntegerSO::Load("data/coins.json");
    engine::CreateObject("Coins")->AddComponent<CoinsManager>();
    catalog = CardCatalog::Load();
    catalog->Enable();
    screen = engine::CreateObject("Upgrades")->AddComponent<UpgradeScreen>();
    screen->upgrades = UpgradeConfig::LoadAll();
    engine::Engine::Current().Step(1.0f / 60);
  }
  Progress Snapshot() const {
    Progress p{CoinsManager::currentCoins, CoinsManager::TotalCoinsEarned, {}, {}, {}};
    for (const auto& card : catalog->cards())
      p.cards.push_back({card->CurrentLevel(), card->CurrentXp(), card->IsUnlocked(), card->HasUpgradePending()});
    for (const CardParameters* card : catalog->Character("player")->CardsEquipped()) p.slots.push_back(card->CardID());
    for (const auto& u : screen->upgrades) p.upgradeLevels.push_back(u->currentLevel);
    return p;
  }
  std::unique_ptr<CardCatalog> catalog;
  // The catalog belongs to this run, but the screen belongs to the engine, so this pointer is good
  // only while that engine lives.
  UpgradeScreen* screen = nullptr;
};

class RestartTest : public EngineTest {
 protected:
  void Restart() {
    // The order matters. The old engine goes first, so anything it saves while closing still
    // reaches the store; then the store is closed, so the next run reads from the file. Assigning
    // a new engine without the reset would build it while the old one was still alive.
    engine_.reset();
    engine::PreferenceStore::Close();
    engine_ = std::make_unique<engine::Engine>();
  }
};

TEST_F(RestartTest, ANewRunOnTheSameFolderKeepsEveryCoinCardAndLevel) {
  Progress before;
  int owed = 0;
  {
    // The inner block ends this run before Restart destroys the engine its screen belongs to.
    GameRun run;
    CoinsManager::ChangeCoins(20000);
    ASSERT_TRUE(CoinsManager::Buy(run.catalog->Box("champion_box")->Price()));
    for (int i = 0; i < 3; ++i) run.catalog->Box("champion_box")->OpenBooster();
    // Progress is added until a level-up is pending, so that IncreaseLevel has one to take. The
    // second condition ends the loop for a card that is already at its top level.
    CardParameters* card = run.catalog->Pool("booster_result")->GetCard(0);
    while (!card->HasUpgradePending() && !card->IsLevelMaxed()) card->IncreaseProgression();
    card->IncreaseLevel();
    run.catalog->Character("player")->EquipCard(card, 1);
    run.screen->UpgradeViewClicked(nullptr, run.screen->upgrades[1].get());
    // Coins from the opened boxes that are not in the balance yet. They are noted before the
    // restart because the next start pays them out and clears them.
    owed = CoinsManager::pendingCoins();
    before = run.Snapshot();
    EXPECT_EQ(before.upgradeLevels, (std::vector<int>{1, 2, 1}));
  }
  Restart();
  GameRun again;
  Progress after = again.Snapshot();
  EXPECT_EQ(after.coins, before.coins + owed) << "coins owed by the boxes are paid at the next start";
  EXPECT_EQ(after.total, before.total + owed);
  // Both coin counts were checked above and differ by the amount owed, so they are made equal here
  // to let one comparison cover the cards, slots and upgrade levels.
  after.coins = before.coins;
  after.total = before.total;
  EXPECT_EQ(after, before);
  // Nothing may stay owed, or the next start would pay the same coins again.
  EXPECT_EQ(CoinsManager::pendingCoins(), 0);
}

}  // namespace
