/*
 * Checks the keeper of the coin balance and the bounded integer that limits it. The tests save
 * preferences first and then add the keeper, which loads them at once, pays pending coins and
 * brings the balance into its bounds. Later changes go through static calls that update the
 * balance, the totals, the saved values and the listeners together. As that state is static, the
 * fixture sets the bounds before each test and clears them afterwards.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/data/DataReader.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/economy/CoinsManager.h"
#include "game/economy/IntegerSO.h"
#include "game/match/GlobalManager.h"
#include "support/EngineFixture.h"

using engine::LogType;
using engine::PreferenceStore;
using netkick::testing::EngineTest;

namespace {

class CoinsManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CoinsManager::balanceBounds = IntegerSO::Load("data/coins.json");
  }
  void TearDown() override {
    // The bounds are static and would otherwise carry over into the next test.
    CoinsManager::balanceBounds.reset();
    EngineTest::TearDown();
  }
  CoinsManager* StartCoins() { return engine::CreateObject("Coins")->AddComponent<CoinsManager>(); }
};

TEST_F(CoinsManagerTest, ChangesAreSavedAndOnlyGainsCountTowardTheTotals) {
  PreferenceStore::SetInt("current_coins", 100);
  PreferenceStore::SetInt("totalCoinsEarned", 400);
  StartCoins();
  std::vector<int> announced;
  // Kept in a variable so that it can be removed before the local vector it writes to goes away.
  auto listener = engine::Delegate<void(int)>::FromCallable([&](int n) { announced.push_back(n); });
  CoinsManager::onCoinsChanged += listener;

  CoinsManager::ChangeCoins(50);
  CoinsManager::ChangeCoins(0);
  CoinsManager::ChangeCoins(-30);
  CoinsManager::onCoinsChanged -= listener;

  // A change of 0 is announced too, hence 150 twice. The total rises by the gain of 50 only, from
  // 400 to 450, and the loss of 30 leaves it alone.
  EXPECT_EQ(announced, (std::vector<int>{150, 150, 120}));
  EXPECT_EQ(CoinsManager::currentCoins, 120);
  EXPECT_EQ(CoinsManager::TotalCoinsEarned, 450);
  EXPECT_EQ(CoinsManager::coinsEarnedInLevel, 50);
  EXPECT_EQ(PreferenceStore::GetInt("current_coins"), 120);
  EXPECT_EQ(PreferenceStore::GetInt("totalCoinsEarned"), 450);
}

TEST_F(CoinsManagerTest, BuyingPaysWhatTheBalanceCoversAndRefusesTheRest) {
  PreferenceStore::SetInt("current_coins", 300);
  StartCoins();
  int refusals = 0;
  auto refused = engine::Delegate<void()>::FromCallable([&] { ++refusals; });
  CoinsManager::OnCannotBuy += refused;
  EXPECT_FALSE(CoinsManager::Buy(301));
  EXPECT_EQ(CoinsManager::currentCoins, 300);
  // A price equal to the whole balance is covered and leaves 0.
  EXPECT_TRUE(CoinsManager::Buy(300));
  EXPECT_EQ(CoinsManager::currentCoins, 0);
  EXPECT_FALSE(CoinsManager::CanBuy(1));
  CoinsManager::OnCannotBuy -= refused;
  // CanBuy raises the refusal as well as Buy, so there are two: one for the price of 301 and one
  // for the question about 1 coin.
  EXPECT_EQ(refusals, 2);
  EXPECT_EQ(CoinsManager::TotalCoinsEarned, 0);
}

TEST_F(CoinsManagerTest, PendingCoinsArePaidAtTheNextStartAndTheKeyIsCleared) {
  struct Case {
    int pending, balanceAfter;
  };
  // Only a positive amount is paid: 250 turns 100 into 350, while 0 and -40 leave the balance at
  // 100.
  for (Case c : {Case{250, 350}, Case{0, 100}, Case{-40, 100}}) {
    SCOPED_TRACE(c.pending);
    PreferenceStore::SetInt("current_coins", 100);
    PreferenceStore::SetInt("totalCoinsEarned", 0);
    PreferenceStore::SetInt("pending_coins", c.pending);
    CoinsManager* coins = StartCoins();
    EXPECT_EQ(CoinsManager::currentCoins, c.balanceAfter);
    EXPECT_EQ(PreferenceStore::GetInt("current_coins"), c.balanceAfter);
    EXPECT_EQ(CoinsManager::TotalCoinsEarned, c.balanceAfter - 100);
    // Clearing means writing 0, so the key itself stays in the store.
    EXPECT_TRUE(PreferenceStore::HasKey("pending_coins"));
    EXPECT_EQ(CoinsManager::pendingCoins(), 0);
    // The keeper has to be gone before the next case, because a second one destroys itself while
    // the first is alive.
    engine().DestroyImmediate(&coins->Object());
  }
}

TEST_F(CoinsManagerTest, ATamperedBalanceIsBroughtIntoTheBoundsWithAWarning) {
  struct Case {
    int saved, loaded;
    bool warned;
  };
  // The bounds run from 0 to 999999999 and include both ends, so 0 and 999999999 load without a
  // warning.
  for (Case c : {Case{-50, 0, true}, Case{2000000000, 999999999, true}, Case{999999999, 999999999, false},
                 Case{0, 0, false}}) {
    SCOPED_TRACE(c.saved);
    // The history outlives a case, so an earlier warning would otherwise count for the cases that
    // expect none.
    engine::Console::ClearHistory();
    PreferenceStore::SetInt("current_coins", c.saved);
    CoinsManager* coins = StartCoins();
    EXPECT_EQ(CoinsManager::currentCoins, c.loaded);
    // The corrected balance is written back, so the store no longer holds the value that was out
    // of bounds.
    EXPECT_EQ(PreferenceStore::GetInt("current_coins"), c.loaded);
    EXPECT_EQ(engine::Console::HistoryContains("saved balance", LogType::Warning), c.warned);
    engine().DestroyImmediate(&coins->Object());
  }
}

TEST_F(CoinsManagerTest, GainsStopAtTheBalanceMaximumInsteadOfOverflowing) {
  PreferenceStore::SetInt("current_coins", 999999990);
  StartCoins();
  // Only 9 coins fit below the maximum, so a gain of 1000000 ends at 999999999.
  CoinsManager::ChangeCoins(1000000);
  EXPECT_EQ(CoinsManager::currentCoins, 999999999);
  CoinsManager::balanceBounds.reset();  // no bounds: the int's own range
  CoinsManager::ChangeCoins(INT_MAX);
  // Adding INT_MAX a second time would overflow a plain int sum; the balance and the total must
  // both stay at INT_MAX.
  CoinsManager::ChangeCoins(INT_MAX);
  EXPECT_EQ(CoinsManager::currentCoins, INT_MAX);
  EXPECT_EQ(CoinsManager::TotalCoinsEarned, INT_MAX);
}

TEST_F(CoinsManagerTest, ViewsHearTheBalanceOnTheFirstFrameAndOnEveryLevelLoad) {
  PreferenceStore::SetInt("current_coins", 70);
  StartCoins();
  std::vector<int> sets;
  auto listener = engine::Delegate<void(int)>::FromCallable([&](int n) { sets.push_back(n); });
  CoinsManager::onCoinsSet += listener;
  Step();
  CoinsManager::ChangeCoins(5);
  GlobalManager::RaiseLevelLoaded();
  CoinsManager::onCoinsSet -= listener;
  // The first frame gives 70 and the level load gives 75. ChangeCoins raises a different event, so
  // it adds no entry of its own.
  EXPECT_EQ(sets, (std::vector<int>{70, 75}));
  // The 5 coins gained before the load no longer count, since each level starts its earnings from
  // 0.
  EXPECT_EQ(CoinsManager::coinsEarnedInLevel, 0);
}

TEST_F(CoinsManagerTest, ASecondKeeperDestroysItselfAndKeepsTheFirst) {
  CoinsManager* first = StartCoins();
  CoinsManager* second = StartCoins();
  // The frame lets the second keeper's destruction take effect before the objects are counted.
  Step();
  EXPECT_EQ(CoinsManager::Instance, first);
  EXPECT_EQ(engine::Engine::Current().FindObjectsOfType<CoinsManager>().size(), 1u);
  (void)second;
}

TEST(IntegerSOTest, ChangesAreClampedAndAnnounced) {
  IntegerSO value(990, 0, 1000);
  int events = 0;
  value.OnValueChange += engine::Delegate<void()>::FromCallable([&] { ++events; });
  value.IncreaseValue(50);
  EXPECT_EQ(value.CurrentValue(), 1000);
  // The subtraction itself still fits an int, 1000 - 2147483647 being -2147482647, and the result
  // is then raised to the minimum of 0.
  value.DecreaseValue(INT_MAX);
  EXPECT_EQ(value.CurrentValue(), 0);
  value.SetCurrentValue(400);
  // One event for each of the three calls, the two clamped ones included.
  EXPECT_EQ(events, 3);
  EXPECT_TRUE(value.IsHigherThan(399) && !value.IsHigherThan(400));
  EXPECT_TRUE(value.IsHigherOrEqualThan(400) && value.IsLowerOrEqualThan(400));
  EXPECT_TRUE(value.IsLowerThan(401) && !value.IsLowerThan(400));

  IntegerSO loose(5000, 0, 1000);
  loose.ClampCurrentValue();
  EXPECT_EQ(loose.CurrentValue(), 1000);
  // The event belongs to each object, so the listener still attached to the first value does not
  // appear here.
  EXPECT_EQ(loose.OnValueChange.Count(), 0u);
}

TEST(IntegerSOTest, BoundsThatCrossStopLoadingNamingTheField) {
  auto r = engine::DataReader::FromText(R"({"currentValue": 1, "minValue": 10, "maxValue": 5})", "data/coins.json");
  // The error is caught by hand because its file and field are checked too. With a minimum of 10
  // and a maximum of 5, the maximum is the field blamed.
  try {
    IntegerSO::FromReader(r);
    FAIL() << "expected a data error";
  } catch (const engine::DataError& e) {
    EXPECT_EQ(e.file(), "data/coins.json");
    EXPECT_EQ(e.field(), "maxValue");
  }
}

}  // namespace
