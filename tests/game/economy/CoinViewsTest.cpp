/*
 * Checks how a change of the coin balance reaches the screen: the rounding of a count, the
 * animated counter, the tracker, the plain labels and the coins that fly to and from the counter.
 * Each scene test starts with a keeper holding 100 coins, adds one or more views, changes the
 * balance through the keeper and steps frames to sample the text at chosen moments. Balance,
 * events and counter are reached through static members, so the views need no link to the keeper.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinCountAnimation.h"
#include "game/economy/CoinsHUD.h"
#include "game/economy/CoinsManager.h"
#include "game/economy/CoinsTracker.h"
#include "game/economy/PlayerCurrencyUIView.h"
#include "support/EngineFixture.h"

using engine::PreferenceStore;
using netkick::testing::EngineTest;

namespace {

class CoinViewsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The balance is saved before the keeper is added, because the keeper reads it as it starts.
    PreferenceStore::SetInt("current_coins", 100);
    engine::CreateObject("Coins")->AddComponent<CoinsManager>();
  }
  // Steps until `seconds` of game time have passed since the call.
  void Advance(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

TEST(CoinCountTest, ShownValuesRoundToTheNearestWithTiesToEven) {
  // The three halves show the tie rule: 0.5 goes to 0, 1.5 to 2 and 2.5 to 2, each time the even
  // neighbour.
  EXPECT_EQ(CountedCoins(0, 1, 0.5f), 0);
  EXPECT_EQ(CountedCoins(0, 3, 0.5f), 2);
  EXPECT_EQ(CountedCoins(0, 5, 0.5f), 2);
  EXPECT_EQ(CountedCoins(100, 200, 0.25f), 125);
  EXPECT_EQ(CountedCoins(200, 100, 1.0f), 100);
  // The target is close to the largest int, 2147483647, and must still be reached exactly.
  EXPECT_EQ(CountedCoins(0, 2000000000, 1.0f), 2000000000);
}

TEST_F(CoinViewsTest, TheCounterCountsToTheNewBalanceThenSaysSo) {
  auto* hud = engine::CreateObject("HUD")->AddComponent<CoinsHUD>();
  hud->hasAnimator = true;
  auto* label = engine::RectTransform::Create("Label")->Object().AddComponent<engine::Text>();
  hud->coinsText = label;
  Step();  // the keeper's first frame shows the balance at once
  EXPECT_EQ(hud->text(), "100");
  EXPECT_EQ(label->text(), "100");
  int finished = 0;
  // The delegate is kept in a variable so that the same one can be removed at the end; the event
  // is static and would otherwise keep a callback to a local counter.
  auto done = engine::Delegate<void()>::FromCallable([&] { ++finished; });
  CoinsManager::onCoinsAnimationFinished += done;

  CoinsManager::ChangeCoins(100);
  EXPECT_TRUE(hud->show());
  // The count takes 0.75 s after a 0.3 s slide-in, so 0.675 s after the change it is half way from
  // 100 to 200. The tolerance of 4 allows for whole frames.
  Advance(0.3f + 0.375f);  // past the slide-in, half way through the count
  EXPECT_NEAR(std::stoi(hud->text()), 150, 4);
  Advance(0.4f);
  EXPECT_EQ(hud->text(), "200");
  EXPECT_EQ(label->text(), "200");
  EXPECT_EQ(CoinsHUD::displayedCoins, 200);
  // About 1.075 s after the change the number is final, but the finish event has not come yet. It
  // follows within the next 0.55 s, once the counter is no longer shown.
  EXPECT_EQ(finished, 0);
  Advance(0.55f);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(hud->show());
  CoinsManager::onCoinsAnimationFinished -= done;
}

TEST_F(CoinViewsTest, ASecondChangeCountsFromTheBalanceShownBeforeTheFirstEnded) {
  auto* hud = engine::CreateObject("HUD")->AddComponent<CoinsHUD>();
  Step();
  CoinsManager::ChangeCoins(100);  // to 200
  Step();
  CoinsManager::ChangeCoins(100);  // to 300, counted from 100 as well
  Advance(0.375f);
  // Half way from 100 to 300 is 200; a count restarted from the first target would show about 250
  // here. There is no slide-in to wait for in this case.
  EXPECT_NEAR(std::stoi(hud->text()), 100 + 200 * 0.5, 6);
  Advance(0.5f);
  EXPECT_EQ(hud->text(), "300");
}

TEST_F(CoinViewsTest, TheTrackerFollowsTheBalanceOnlyWhileActive) {
  auto* tracker = engine::CreateObject("Label")->AddComponent<CoinsTracker>();
  EXPECT_EQ(tracker->coinsText(), "100");
  CoinsManager::ChangeCoins(50);
  Advance(0.4f);
  EXPECT_GT(std::stoi(tracker->coinsText()), 100);
  Advance(0.5f);
  EXPECT_EQ(tracker->coinsText(), "150");
  // The change made while the object is inactive is missed, so the text stays at 150 although the
  // balance is 200.
  tracker->Object().SetActive(false);
  CoinsManager::ChangeCoins(50);
  Advance(1.0f);
  EXPECT_EQ(tracker->coinsText(), "150");
  tracker->Object().SetActive(true);  // shows the balance at once when enabled again
  EXPECT_EQ(tracker->coinsText(), "200");
}

TEST_F(CoinViewsTest, CurrencyLabelsShowTheSavedBalance) {
  auto* view = engine::CreateObject("Currency")->AddComponent<PlayerCurrencyUIView>();
  auto* label = engine::CreateObject("Test label")->AddComponent<PlayerCoinView>();
  Step();
  EXPECT_EQ(view->currencyText(), "100");
  CoinsManager::ChangeCoins(23);
  // This label follows the change within the call, while the other one is read after a frame.
  EXPECT_EQ(view->currencyText(), "123");
  Step();
  EXPECT_EQ(label->text(), "123");
}

TEST_F(CoinViewsTest, CoinFlightsFlyIntoAndOutOfTheCounterAndPayWhenTheyLand) {
  int arrived = 0;
  auto arrive = [&] { ++arrived; };
  // The callback runs inside the call here, since there is nothing to fly to.
  CoinsHUD::DoCoinAnimationToHUD({1, 2, 0}, 5, 0.05f, 0.5f, arrive, 0.25f);
  EXPECT_EQ(arrived, 1) << "no counter in the scene: the reward is not held back";

  auto* canvasRect = engine::RectTransform::Create("Canvas");
  auto* canvas = canvasRect->Object().AddComponent<engine::Canvas>();
  auto* hud = engine::RectTransform::Create("Counter", canvasRect)->Object().AddComponent<CoinsHUD>();
  hud->canvas = canvas;
  hud->coinsTarget = &hud->Object();
  hud->coinsSource = &hud->Object();
  // Coins are made under the parent that the counter passes in, which lets the tally below find
  // them among the canvas's children.
  hud->screenAnimationCoin = [](engine::Transform* parent) {
    return &engine::RectTransform::Create("Coin", engine::RectTransform::Of(parent->Object()))->Object();
  };
  auto flying = [&] {
    int n = 0;
    // A coin already marked as destroyed is left out even if it is still listed as a child.
    for (engine::Transform* t : canvas->transform().Children()) n += t->Object().name() == "Coin" && !t->Object().destroyed();
    return n;
  };
  auto* shop = engine::RectTransform::Create("Shop item", canvasRect);
  CoinsHUD::DoCoinAnimationFromHUD(&shop->Object(), 250, 0.05f, arrive);
  EXPECT_EQ(flying(), 25);
  CoinsHUD::DoCoinAnimationToHUD({100, 200, 0}, 5, 0.05f, 0.5f, arrive, 0.25f);
  // The 25 coins leaving the counter are still in the air when 5 more set off towards it.
  EXPECT_EQ(flying(), 30);
  EXPECT_EQ(arrived, 1);
  Advance(1.5f);
  // Each flight calls back once, not once per coin: 1 from the call without a counter plus 2
  // flights makes 3.
  EXPECT_EQ(arrived, 3);
  EXPECT_EQ(flying(), 0);
}

}  // namespace
