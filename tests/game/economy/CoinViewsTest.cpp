#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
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
    PreferenceStore::SetInt("current_coins", 100);
    engine::CreateObject("Coins")->AddComponent<CoinsManager>();
  }
  // Steps until `seconds` of game time have passed since the call.
  void Advance(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

TEST(CoinCountTest, ShownValuesRoundToTheNearestWithTiesToEven) {
  EXPECT_EQ(CountedCoins(0, 1, 0.5f), 0);
  EXPECT_EQ(CountedCoins(0, 3, 0.5f), 2);
  EXPECT_EQ(CountedCoins(0, 5, 0.5f), 2);
  EXPECT_EQ(CountedCoins(100, 200, 0.25f), 125);
  EXPECT_EQ(CountedCoins(200, 100, 1.0f), 100);
  EXPECT_EQ(CountedCoins(0, 2000000000, 1.0f), 2000000000);
}

TEST_F(CoinViewsTest, TheCounterCountsToTheNewBalanceThenSaysSo) {
  auto* hud = engine::CreateObject("HUD")->AddComponent<CoinsHUD>();
  hud->hasAnimator = true;
  Step();  // the keeper's first frame shows the balance at once
  EXPECT_EQ(hud->text(), "100");
  int finished = 0;
  auto done = engine::Delegate<void()>::FromCallable([&] { ++finished; });
  CoinsManager::onCoinsAnimationFinished += done;

  CoinsManager::ChangeCoins(100);
  EXPECT_TRUE(hud->show());
  Advance(0.3f + 0.375f);  // past the slide-in, half way through the count
  EXPECT_NEAR(std::stoi(hud->text()), 150, 4);
  Advance(0.4f);
  EXPECT_EQ(hud->text(), "200");
  EXPECT_EQ(CoinsHUD::displayedCoins, 200);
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
  EXPECT_EQ(view->currencyText(), "123");
  Step();
  EXPECT_EQ(label->text(), "123");
}

TEST_F(CoinViewsTest, CoinFlightsGoThroughTheScreenAnimationOrArriveAtOnce) {
  int arrived = 0;
  auto arrive = engine::Delegate<void()>::FromCallable([&] { ++arrived; });
  CoinsHUD::DoCoinAnimationToHUD({1, 2, 0}, 5, 0.05f, 0.5f, arrive, 0.25f);
  EXPECT_EQ(arrived, 1);

  auto* hud = engine::CreateObject("HUD")->AddComponent<CoinsHUD>();
  hud->coinsSource = {10, 20, 0};
  CoinsHUD::CoinFlight seen;
  CoinsHUD::screenAnimation =
      engine::Delegate<void(const CoinsHUD::CoinFlight&)>::FromCallable([&](const CoinsHUD::CoinFlight& f) { seen = f; });
  CoinsHUD::DoCoinAnimationFromHUD({0, 0, 0}, 250, 0.05f, arrive);
  CoinsHUD::screenAnimation = {};
  EXPECT_EQ(seen.quantity, 25);
  EXPECT_EQ(seen.from, engine::Vector3(10, 20, 0));
  EXPECT_EQ(seen.duration, 0.25f);
  EXPECT_EQ(arrived, 1);  // the animation calls back when its coins land
}

}  // namespace
