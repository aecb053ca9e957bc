/*
 * Checks the upgrade screen, which sells levels of speed, strength and special through one view
 * per upgrade and announces the resulting percentages. A test gives the screen its configs and
 * views before the first frame; on that frame the screen pairs them by index, fills the views and
 * announces once. A click then runs from view to screen to coin keeper, and a paid level is saved,
 * shown and announced again. The configs hold the levels during the run, so screens that share
 * them stay in step.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinsManager.h"
#include "game/economy/UpgradeConfig.h"
#include "game/economy/UpgradeScreen.h"
#include "game/economy/UpgradeView.h"
#include "game/match/GlobalManager.h"
#include "support/EngineFixture.h"

using engine::PreferenceStore;
using netkick::testing::EngineTest;

namespace {

class UpgradeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    announced.clear();
    // The listener is attached before a screen exists, so the announcement made on opening is
    // recorded too and counts as the first entry.
    UpgradeScreen::onUpgradeBought += listener;
  }
  void TearDown() override {
    // The event is static and the listener writes into this fixture, so it has to be removed
    // before the fixture goes away.
    UpgradeScreen::onUpgradeBought -= listener;
    EngineTest::TearDown();
  }
  // The shipped upgrades, a view each, and a balance.
  UpgradeScreen* Open(int coins) {
    // A test may open several screens, but a second coin keeper would destroy itself. With a
    // keeper present, the balance is therefore moved by the difference: wanting 100 while holding
    // 250 applies -150.
    if (CoinsManager::Instance) {
      CoinsManager::ChangeCoins(coins - CoinsManager::currentCoins);
    } else {
      PreferenceStore::SetInt("current_coins", coins);
      engine::CreateObject("Coins")->AddComponent<CoinsManager>();
    }
    UpgradeScreen* screen = nullptr;
    {
      engine::BuildScope scope;  // as a scene builds it: the game start is handed before it wakes
      screen = engine::CreateObject("Upgrades")->AddComponent<UpgradeScreen>();
      screen->gameStart = &GlobalManager::onGameStart;
    }
    // Configs and views go in before the first frame, since the screen pairs them by index when
    // that frame runs. Views added later would leave the lists unequal.
    screen->upgrades = UpgradeConfig::LoadAll();
    for (size_t i = 0; i < screen->upgrades.size(); ++i)
      screen->upgradeViews.push_back(engine::CreateObject("View")->AddComponent<UpgradeView>());
    Step();
    return screen;
  }

  std::vector<Upgrade> announced;
  engine::Delegate<void(Upgrade)> listener =
      engine::Delegate<void(Upgrade)>::FromCallable([this](Upgrade u) { announced.push_back(u); });
};

// Level n costs n price increments and grants n percentage increments. Six purchases from level 1
// therefore cost 1+2+3+4+5+6 = 21 increments for each upgrade, and the starting balance has to
// cover that for all three.
TEST_F(UpgradeTest, EachLevelCostsAndGrantsItsMultipleOfTheIncrements) {
  UpgradeScreen* screen = Open(1000000);
  ASSERT_EQ(screen->upgrades.size(), 3u);
  // Opening the screen announces once for all upgrades together, not once for each.
  ASSERT_EQ(announced.size(), 1u);
  for (size_t i = 0; i < 3; ++i) {
    UpgradeConfig& config = *screen->upgrades[i];
    UpgradeView& view = *screen->upgradeViews[i];
    SCOPED_TRACE(UpgradeTypeName(config.upgradeType));
    for (int level = 1; level <= 6; ++level) {
      SCOPED_TRACE(level);
      EXPECT_EQ(config.currentLevel, level);
      EXPECT_EQ(config.currentPrice, level * config.priceIncrementPerLevel);
      // The newest announcement is read: at level 1 it comes from the opening or from another
      // upgrade's purchase, and from level 2 on from the click just before.
      EXPECT_FLOAT_EQ(announced.back().Percentage(config.upgradeType), level * config.percentageIncrementPerLevel);
      EXPECT_EQ(view.currentLevelText(), "LV. " + std::to_string(level));
      EXPECT_EQ(view.currentPriceText(), std::to_string(config.currentPrice));
      int before = CoinsManager::currentCoins;
      view.Click();
      EXPECT_EQ(CoinsManager::currentCoins, before - level * config.priceIncrementPerLevel);
      // The saved value is the new level, one above the level that was just paid for.
      EXPECT_EQ(PreferenceStore::GetInt(config.SaveKey()), level + 1);
    }
  }
  // Six clicks starting from level 1 end at level 7. The literal keys pin the names under which
  // players' levels are stored.
  EXPECT_EQ(PreferenceStore::GetInt("SpeedUpgradeLevel"), 7);
  EXPECT_EQ(PreferenceStore::GetInt("StrengthUpgradeLevel"), 7);
  EXPECT_EQ(PreferenceStore::GetInt("SpecialUpgradeLevel"), 7);
}

TEST_F(UpgradeTest, APurchaseTheBalanceDoesNotCoverChangesNothing) {
  UpgradeScreen* screen = Open(100);
  UpgradeConfig& speed = *screen->upgrades[0];
  ASSERT_GT(speed.currentPrice, 100);
  // Calls the screen's handler directly rather than clicking the view, so the screen itself has to
  // refuse and cannot lean on a disabled view.
  screen->UpgradeViewClicked(screen->upgradeViews[0], &speed);
  EXPECT_EQ(speed.currentLevel, 1);
  EXPECT_EQ(CoinsManager::currentCoins, 100);
  // No key at all means that neither loading the default level nor the refused sale wrote to the
  // store.
  EXPECT_FALSE(PreferenceStore::HasKey("SpeedUpgradeLevel"));
  // The single entry is the one from opening; a refused sale announces nothing.
  EXPECT_EQ(announced.size(), 1u);
}

// A screen that opens with enough coins sells at once: it used to wait for a change of the
// balance that never came while the screen was up.
TEST_F(UpgradeTest, AViewIsPressableAtOnceWhenTheBalanceCoversItsPrice) {
  struct Case {
    int coinsOverPrice;
    bool pressable;
  };
  // The amounts sit around the boundary: exactly the price is enough, and one coin less is not.
  for (Case c : {Case{0, true}, Case{5000, true}, Case{-1, false}}) {
    SCOPED_TRACE(c.coinsOverPrice);
    // The case before may have bought and saved level 2, so the key is removed to make the price
    // the level 1 price again.
    PreferenceStore::DeleteKey("SpeedUpgradeLevel");
    // At level 1 the price is one increment, so this equals the price that the new view will ask.
    const int price = UpgradeConfig::LoadAll()[0]->priceIncrementPerLevel;
    UpgradeScreen* screen = Open(price + c.coinsOverPrice);
    UpgradeView& view = *screen->upgradeViews[0];
    EXPECT_EQ(view.interactable(), c.pressable);
    EXPECT_EQ(view.maskShown(), !c.pressable);
    view.Click();
    // Clicking a view that is not pressable must leave the level at 1.
    EXPECT_EQ(screen->upgrades[0]->currentLevel, c.pressable ? 2 : 1);
    // The old screen and its views are removed, and the frame carries that out, so that they do
    // not react to the balance set for the next case.
    engine::Destroy(&screen->Object());
    for (UpgradeView* v : screen->upgradeViews) engine::Destroy(&v->Object());
    Step();
  }
}

TEST_F(UpgradeTest, ABalanceChangeDecidesAgain) {
  UpgradeScreen* screen = Open(0);
  UpgradeView& view = *screen->upgradeViews[0];
  EXPECT_FALSE(view.interactable());
  // No frame is stepped between a change and its check, so the view has to decide within the
  // balance change itself. The balance goes from 0 to exactly the price, and then to one coin
  // below it.
  CoinsManager::ChangeCoins(screen->upgrades[0]->currentPrice);
  EXPECT_TRUE(view.interactable());
  EXPECT_FALSE(view.maskShown());
  CoinsManager::ChangeCoins(-1);
  EXPECT_FALSE(view.interactable());
}

// Two screens sell the same upgrades (the hub's and the versus screen's): a level bought on one
// shows on the other and is what the other announces at the next game start.
TEST_F(UpgradeTest, APurchaseOnOneScreenShowsOnTheOtherAndIsAnnouncedByIt) {
  UpgradeScreen* hub = Open(100000);
  auto* versus = engine::CreateObject("VersusUpgrades")->AddComponent<UpgradeScreen>();
  // Copying the list copies pointers, so both screens work on the same config objects and a level
  // bought on one is the level the other reads.
  versus->upgrades = hub->upgrades;  // the run's one set of configs
  for (size_t i = 0; i < versus->upgrades.size(); ++i)
    versus->upgradeViews.push_back(engine::CreateObject("View")->AddComponent<UpgradeView>());
  // The second screen needs its own first frame to fill its views before the purchase is made.
  Step();
  hub->upgradeViews[2]->Click();
  EXPECT_EQ(versus->upgradeViews[2]->currentLevelText(), "LV. 2");
  EXPECT_EQ(versus->upgradeViews[2]->currentPriceText(), std::to_string(2 * hub->upgrades[2]->priceIncrementPerLevel));
  // Drops the announcements from the two openings and the purchase, so that the one entry left is
  // certain to come from the second screen.
  announced.clear();
  versus->SetupUpgrades();
  ASSERT_EQ(announced.size(), 1u);
  // Level 2 of the third upgrade grants twice its percentage increment, though it was bought on
  // the other screen.
  EXPECT_FLOAT_EQ(announced[0].specialGainIncreasePercentage, 2 * hub->upgrades[2]->percentageIncrementPerLevel);
}

TEST_F(UpgradeTest, EveryGameStartAnnouncesTheSameValueAgain) {
  UpgradeScreen* screen = Open(0);
  // Changes the store behind the loaded configs; the level kept in memory must win, so the later
  // announcements still use level 1.
  PreferenceStore::SetInt("SpeedUpgradeLevel", 9);  // not read again during the run
  GlobalManager::onGameStart.Invoke();
  screen->SetupUpgrades();
  // The three entries are the opening, the game start event and the direct call to SetupUpgrades.
  // They must be equal, so a repeated start does not add the bonus up.
  ASSERT_EQ(announced.size(), 3u);
  EXPECT_EQ(announced[0], announced[1]);
  EXPECT_EQ(announced[0], announced[2]);
  EXPECT_EQ(screen->upgrades[0]->currentLevel, 1);
}

TEST_F(UpgradeTest, SavedLevelsAreLoadedAndABrokenOneReadsAsOne) {
  PreferenceStore::SetInt("SpeedUpgradeLevel", 4);
  // A level below 1 would give a negative price and bonus, so it is read as 1 and a warning names
  // the key.
  PreferenceStore::SetInt("StrengthUpgradeLevel", -3);
  UpgradeScreen* screen = Open(0);
  EXPECT_EQ(screen->upgrades[0]->currentLevel, 4);
  EXPECT_EQ(screen->upgrades[0]->currentPrice, 4 * screen->upgrades[0]->priceIncrementPerLevel);
  EXPECT_EQ(screen->upgrades[1]->currentLevel, 1);
  EXPECT_TRUE(engine::Console::HistoryContains("'StrengthUpgradeLevel' is below 1", engine::LogType::Warning));
  // The saved level already counts in the opening announcement: level 4 gives four increments
  // without any purchase.
  EXPECT_FLOAT_EQ(announced.back().speedIncreasePercentage, 4 * screen->upgrades[0]->percentageIncrementPerLevel);
}

// Builds one view with a real button, labels and mask and presses the button itself, so the whole
// way from the press to the texts is covered.
TEST_F(UpgradeTest, TheViewsButtonTextsAndMaskFollowTheSale) {
  PreferenceStore::SetInt("current_coins", 5000);
  engine::CreateObject("Coins")->AddComponent<CoinsManager>();
  auto* screen = engine::CreateObject("Upgrades")->AddComponent<UpgradeScreen>();
  screen->upgrades = UpgradeConfig::LoadAll();
  // One config is kept to match the single view, since the screen expects lists of equal length.
  screen->upgrades.resize(1);
  auto* viewObject = engine::RectTransform::Create("Speed")->Object().AddComponent<engine::Button>();
  // The view sits on the same object as the button, and the press below has to reach it from
  // there.
  auto* view = viewObject->Object().AddComponent<UpgradeView>();
  view->currentLevelLabel = engine::RectTransform::Create("Level")->Object().AddComponent<engine::Text>();
  view->currentPriceLabel = engine::RectTransform::Create("Price")->Object().AddComponent<engine::Text>();
  view->unavailableMask = engine::CreateObject("Mask");
  view->bonusLabel = engine::RectTransform::Create("Bonus")->Object().AddComponent<engine::Text>();
  screen->upgradeViews = {view};
  // All labels and the mask are assigned before this frame, in which the screen first fills the
  // view.
  Step();
  engine::Button& button = *viewObject;
  EXPECT_TRUE(button.interactable());
  EXPECT_FALSE(view->unavailableMask->activeSelf());
  button.Press();
  const UpgradeConfig& speed = *screen->upgrades[0];
  EXPECT_EQ(speed.currentLevel, 2);
  EXPECT_EQ(view->currentLevelLabel->text(), "LV. 2");
  EXPECT_EQ(view->currentPriceLabel->text(), std::to_string(2 * speed.priceIncrementPerLevel));
  // The g format drops trailing zeros, so a whole percentage is shown without decimals.
  EXPECT_EQ(view->bonusLabel->text(), fmt::format("+{:g}%", 2 * speed.percentageIncrementPerLevel));
  EXPECT_TRUE(button.interactable());  // 5000 still covers the second price
  // Takes the whole remaining balance away; the button and the mask have to follow without another
  // frame.
  CoinsManager::ChangeCoins(-CoinsManager::currentCoins);
  EXPECT_FALSE(button.interactable());
  EXPECT_TRUE(view->unavailableMask->activeSelf());
}

TEST_F(UpgradeTest, MismatchedListsAreReportedAndTheUpgradesStillWork) {
  PreferenceStore::SetInt("current_coins", 0);
  engine::CreateObject("Coins")->AddComponent<CoinsManager>();
  auto* screen = engine::CreateObject("Upgrades")->AddComponent<UpgradeScreen>();
  screen->upgrades = UpgradeConfig::LoadAll();
  // The list of views is still empty on this frame while the configs are loaded, which is the
  // mismatch the screen reports.
  Step();
  EXPECT_TRUE(engine::Console::HistoryContains(
      "UpgradeScreen: there should be one Upgrade View for each Upgrade Config set.", engine::LogType::Error));
  // The bonus is announced despite the error, so a faulty screen layout does not take the player's
  // upgrades away.
  EXPECT_GT(announced.back().specialGainIncreasePercentage, 0);
}

}  // namespace
