/*
 * Checks how booster packs pick cards and what a drawn card does to the player's progress and
 * coins. The random picks are first tested alone, by drawing many times from a fixed seed and
 * comparing shares. The fixture then loads the shipped catalog, and opening a pack puts its draws
 * into the shared result pool, where the tests count them. A drawn card is unlocked, gains
 * progress, or is paid as pending coins when it can take no more. The result pool gathers cards
 * over several opens, so tests that count one open clear it first or start from a fresh fixture.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Curve.h"
#include "game/cards/BoosterBoxSO.h"
#include "game/cards/BoosterPackSO.h"
#include "game/cards/CardCatalog.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CardPoolSO.h"
#include "game/cards/CardVisualsSO.h"
#include "game/cards/RandomPick.h"
#include "game/economy/CoinsManager.h"
#include "support/EngineFixture.h"

using engine::LogType;
using engine::PreferenceStore;
using netkick::testing::EngineTest;

namespace {

// With this many draws a share strays by about 0.002 at most (one standard deviation, at a share
// of 0.5), so the margin of 0.01 used below is about five times that.
constexpr int kDraws = 60000;

// Turns repeated draws into the fraction that hit each index. The checked at() throws on an index
// past count, so a pick out of range fails the test instead of writing outside the vector.
std::vector<double> Shares(const std::function<size_t()>& draw, size_t count) {
  std::vector<double> hits(count, 0);
  for (int i = 0; i < kDraws; ++i) hits.at(draw()) += 1;
  for (double& h : hits) h /= kDraws;
  return hits;
}

class BoosterTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    catalog = CardCatalog::Load();
    catalog->Enable();
    result = catalog->Pool("booster_result");
  }
  // A pack of `quantity` draws of one card.
  std::unique_ptr<BoosterPackSO> PackOf(CardParameters* card, int quantity) {
    // The weight list stays empty here; tests that need one set it or call OnEnable.
    auto pack = std::make_unique<BoosterPackSO>("one", "One card", 0, quantity);
    pack->_pool = result;
    pack->_possibilities = {{card, nullptr, 1}};
    return pack;
  }
  std::unique_ptr<CardCatalog> catalog;
  CardPoolSO* result = nullptr;
};

TEST(RandomPickTest, WeightedDrawsFollowTheirWeights) {
  // A fixed seed gives the same draws on each run, so the margins cannot fail by chance.
  engine::Random::InitState(77);
  struct Case {
    std::vector<float> weights;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {{0.78f, 0.19f, 0.03f}, {0.78, 0.19, 0.03}},
      {{1, 0, 1}, {0.5, 0, 0.5}},
      {{2, 6}, {0.25, 0.75}},  // weights need not add up to 1
      {{5}, {1}},
  };
  for (const Case& c : cases) {
    auto shares = Shares([&] { return WeightedRandomIndex(c.weights, c.weights.size()); }, c.weights.size());
    for (size_t i = 0; i < shares.size(); ++i) EXPECT_NEAR(shares[i], c.expected[i], 0.01) << "weight " << i;
    // Picks out the {1, 0, 1} case: a zero weight must never be drawn, so its share is held to
    // exactly 0, not just within the margin.
    if (c.expected.size() == 3 && c.expected[1] == 0) {
      EXPECT_EQ(shares[1], 0.0);
    }
  }
  EXPECT_EQ(WeightedRandomIndex({}, 4), 0u);  // no weights: the first
  EXPECT_EQ(WeightedRandomIndex({0, 0}, 2), 1u);  // nothing chosen: the last weight's
}

TEST(RandomPickTest, CurveDrawsFollowTheCurvesShape) {
  engine::Random::InitState(78);
  // The shipped sunset pack's curve: 60% of draws below 1, 30% below 2, the rest up to 3.
  engine::Curve curve({{0, 0}, {0.6f, 1}, {0.9f, 2}, {1, 3}});
  // A random time is read off the curve and the whole part of the value is the index: times from
  // 0.6 to 0.9 give values from 1 to 2, so index 1 takes 0.3 of the draws.
  auto shares = Shares([&] { return CurveRandomIndex(&curve, 3); }, 3);
  EXPECT_NEAR(shares[0], 0.6, 0.01);
  EXPECT_NEAR(shares[1], 0.3, 0.01);
  EXPECT_NEAR(shares[2], 0.1, 0.01);
  engine::Curve flat(0.0f);
  EXPECT_EQ(CurveRandomIndex(&flat, 3), 0u);
  EXPECT_EQ(CurveRandomIndex(nullptr, 3), 0u);
}

TEST(RandomPickTest, ASeedReproducesTheDraws) {
  auto run = [] {
    engine::Random::InitState(5);
    std::vector<size_t> out;
    // Mixes a weighted and a plain draw, so both must follow the seed: index 2 with a plain draw
    // of 7 gives 27.
    for (int i = 0; i < 50; ++i) out.push_back(WeightedRandomIndex({0.5f, 0.3f, 0.2f}, 3) * 10 + RandomIndex(16));
    return out;
  };
  EXPECT_EQ(run(), run());
}

TEST_F(BoosterTest, TheShippedPacksDrawTheirTiersAtTheirWeights) {
  for (const char* id : {"beach_pack", "sunset_pack", "pro_pack"}) {
    SCOPED_TRACE(id);
    BoosterPackSO& pack = *catalog->Pack(id);
    std::map<std::string, double> byTier;
    const int opens = 1500;  // draws and saves: enough to see the weights, quick to run
    for (int i = 0; i < opens; ++i) {
      // Without this, cards from earlier opens would be counted again on every pass.
      result->ClearList();
      pack.OpenBooster();
      // Each card adds its part of all draws, so the tiers' shares add up to 1: with 5 cards a
      // pack, one card adds 1 / 7500.
      for (CardParameters* card : result->CardsList()) byTier[card->VisualsData()->tier()] += 1.0 / (opens * pack.Quantity());
    }
    std::vector<double> expected;
    if (pack._useCurve) {
      expected = {0.6, 0.3, 0.1};
    } else {
      double total = 0;
      for (float w : pack._probabilities) total += w;
      // Weights are scaled by their total, so 1 and 3 would become 0.25 and 0.75. The order is
      // that of the possibilities, and is read below as bronze, silver, gold.
      for (float w : pack._probabilities) expected.push_back(w / total);
    }
    EXPECT_NEAR(byTier["bronze"], expected[0], 0.03);
    EXPECT_NEAR(byTier["silver"], expected[1], 0.03);
    EXPECT_NEAR(byTier["gold"], expected[2], 0.02);
  }
}

TEST_F(BoosterTest, ACardThatCanTakeNoMoreProgressIsPaidAsPendingCoins) {
  CardParameters* card = catalog->Card("c10");
  auto pack = PackOf(card, 1);
  pack->OpenBooster();  // unlocks
  pack->OpenBooster();
  pack->OpenBooster();  // fills the bar: upgrade pending
  ASSERT_TRUE(card->HasUpgradePending());
  EXPECT_EQ(CoinsManager::pendingCoins(), 0);
  // Dropped here so that the message looked for below can only come from the two paid draws.
  engine::Console::ClearHistory();
  pack->OpenBooster();
  pack->OpenBooster();
  EXPECT_EQ(CoinsManager::pendingCoins(), 2 * card->GetValueInCoins());
  EXPECT_TRUE(card->CanShowCoins());
  EXPECT_EQ(card->CurrentXp(), card->MaxXp());
  EXPECT_TRUE(engine::Console::HistoryContains(
      "// Card \"Mel Chapéu\" is Maxed or has an Upgrade Pending! Take 20 coins!", LogType::Log));
  // Paid draws still land in the result pool: 3 that gave progress and 2 that gave coins.
  EXPECT_EQ(result->size(), 5u);

  // At the top level a draw pays that level's value.
  card->IncreaseLevel();
  // Drawing only fills the bar; the level rises when IncreaseLevel is called, so each round draws
  // until an upgrade is pending and then takes it.
  while (!card->IsLevelMaxed()) {
    while (!card->HasUpgradePending()) pack->OpenBooster();
    card->IncreaseLevel();
  }
  // Coins from the draws above are still pending, so only the difference shows what this last one
  // paid.
  int before = CoinsManager::pendingCoins();
  pack->OpenBooster();
  EXPECT_EQ(CoinsManager::pendingCoins(), before + card->LevelsData().back().valueInCoins);
}

TEST_F(BoosterTest, ALockedCardIsGainedAndPaysNothing) {
  CardParameters* card = catalog->Card("c29");
  auto pack = PackOf(card, 1);
  pack->OpenBooster();
  EXPECT_TRUE(card->IsUnlocked());
  EXPECT_EQ(CoinsManager::pendingCoins(), 0);
  EXPECT_FALSE(card->CanShowCoins());
  EXPECT_TRUE(engine::Console::HistoryContains("// Card \"Mestre Pelicano\" Gained!", LogType::Log));
}

TEST_F(BoosterTest, ABoxOpensItsPackItsQuantityOfTimes) {
  BoosterBoxSO& box = *catalog->Box("tour_box");
  result->ClearList();
  box.OpenBooster();
  // For example, a box of 3 packs with 5 cards each gives 15 cards.
  EXPECT_EQ(result->size(), static_cast<size_t>(box.Quantity() * box._packData->Quantity()));
  EXPECT_EQ(box._packData, catalog->Pack("beach_pack"));
}

TEST_F(BoosterTest, AFilledWeightListIsKeptWhenThePossibilitiesChange) {
  BoosterPackSO& pack = *catalog->Pack("beach_pack");
  auto weights = pack._probabilities;
  // A weight of 50 would swamp the others if opening the pack rebuilt the list; the new entry must
  // leave it untouched.
  pack._possibilities.push_back({nullptr, catalog->Pool("tier_gold"), 50});
  pack.OpenBooster();
  EXPECT_EQ(pack._probabilities, weights);

  auto empty = PackOf(catalog->Card("c01"), 1);
  empty->_possibilities.push_back({catalog->Card("c02"), nullptr, 0});
  // An empty list, by contrast, is filled from the possibilities' own weights, here 1 and 0.
  empty->OnEnable();
  EXPECT_EQ(empty->_probabilities, (std::vector<float>{1, 0}));
}

TEST_F(BoosterTest, AOnePossibilityPackAlwaysDrawsIt) {
  auto pack = PackOf(catalog->Card("c04"), 20);
  // Neither a weight of 0 nor the curve switch without a curve may keep the single card from being
  // drawn.
  pack->_probabilities = {0};
  pack->_useCurve = true;  // a missing curve falls back to the first possibility as well
  pack->OpenBooster();
  for (CardParameters* card : result->CardsList()) EXPECT_EQ(card->CardID(), "c04");
  EXPECT_EQ(result->size(), 20u);
}

TEST_F(BoosterTest, APoolFindsCardsByIdOnlyWhenItKeepsALookup) {
  CardPoolSO* collection = catalog->Pool("collection");
  EXPECT_EQ(collection->GetByID("c12"), catalog->Card("c12"));
  EXPECT_EQ(collection->GetByID("c99"), nullptr);
  EXPECT_EQ(collection->GetByID(""), nullptr);
  CardPoolSO* bronze = catalog->Pool("tier_bronze");
  // This pool keeps no lookup, so a search by id gives null while access by index still works.
  EXPECT_EQ(bronze->GetByID("c01"), nullptr);
  EXPECT_TRUE(bronze->HasIndex(0));
  EXPECT_FALSE(bronze->HasIndex(-1));
  EXPECT_EQ(catalog->Pool("selected_card")->GetCard(), nullptr);
}

}  // namespace
