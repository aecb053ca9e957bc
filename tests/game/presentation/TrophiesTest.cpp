/*
 * Checks the trophies from catalog to screen: the JSON catalog, the win counts kept in
 * PreferenceStore, the view that draws one trophy, and the claim screen that flies a won trophy
 * into its row. The parts meet in the Trophy object, whose quantityWon is filled from the store,
 * raised by a win and read by the views. The look-ups and the catalog are static, so they outlast
 * a single controller. A test that needs a starting count must store it before it creates the
 * controller.
 */
#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/data/DataReader.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinsManager.h"
#include "game/progression/CareerLink.h"
#include "game/progression/trophies/ClaimTrophyController.h"
#include "game/progression/trophies/TrophiesController.h"
#include "game/progression/trophies/TrophiesVersusView.h"
#include "game/progression/trophies/TrophyCatalog.h"
#include "game/progression/trophies/TrophyView.h"
#include "support/EngineFixture.h"
#include "CareerFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace {

class TrophiesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TrophyCatalog::Unload();  // counts are read per test from its own store
  }
  void TearDown() override {
    EngineTest::TearDown();
  }
  // The look-ups work as soon as this returns: a test may call getTrophy without taking a Step
  // first.
  TrophiesController* Controller() {
    BuildScope scope;
    return CreateObject("Trophies")->AddComponent<TrophiesController>();
  }
  // A row of views for every trophy of the catalog.
  TrophiesVersusView* Row(RectTransform* parent) {
    auto* rect = RectTransform::Create("TrophyRow", parent);
    auto* row = rect->Object().AddComponent<TrophiesVersusView>();
    for (const auto& t : TrophyCatalog::All()) {
      auto* v = RectTransform::Create("Trophy", rect)->Object().AddComponent<TrophyView>();
      v->id = t->id;
      v->trophyImage = v->Object().AddComponent<Image>();
      // The count sits on a child object because the view hides it by deactivating the object that
      // holds it; on the view's own object that would hide the picture too.
      v->quantity = RectTransform::Create("Count", v->Object().GetComponent<RectTransform>())->Object().AddComponent<Text>();
      row->trophiesView.push_back(v);
    }
    return row;
  }
  // Constructed with the fixture, so before SetUp runs. The tests that ask for the current trophy
  // expect id 3, in line with this argument.
  netkick::testing::CareerFixture career{3};
};

TEST_F(TrophiesTest, TheShippedTrophiesAreTwelveWithTheirOwnPictures) {
  // SetUp has unloaded the catalog and nothing here loads it explicitly, so All() has to load the
  // shipped file itself.
  const auto& all = TrophyCatalog::All();
  ASSERT_EQ(all.size(), 12u);
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i]->id, static_cast<int>(i));
    EXPECT_NE(all[i]->unlockedSprite, nullptr) << all[i]->unlockedSpritePath;
    EXPECT_NE(all[i]->lockedSprite, nullptr) << all[i]->lockedSpritePath;
  }
}

TEST_F(TrophiesTest, AWinIsCountedOnceAndSavedUnderTheTrophysKey) {
  // Has to come before the controller, which takes its counts from the store: the 2 written here
  // becomes quantityWon, and the win below makes it 3 in memory and in the store.
  PreferenceStore::SetInt("tournaments/3", 2);
  TrophiesController* controller = Controller();
  Step();
  Trophy* trophy = TrophiesController::getCurrentTrophy();
  ASSERT_NE(trophy, nullptr);
  EXPECT_EQ(trophy->id, 3);
  EXPECT_EQ(trophy->quantityWon, 2);
  TrophiesController::onTrophyWon.Trigger(trophy);
  EXPECT_EQ(trophy->quantityWon, 3);
  EXPECT_EQ(PreferenceStore::GetInt("tournaments/3"), 3);
  // The -1 default tells a stored 0 apart from a key that was never written.
  EXPECT_EQ(PreferenceStore::GetInt("tournaments/0", -1), 0);  // every count is stored

  EXPECT_EQ(TrophiesController::getTrophy(99), nullptr);
  Destroy(&controller->Object());
  Step();
  // The look-ups outlive the controller that registered them.
  EXPECT_EQ(TrophiesController::getTrophy(3), trophy);
  EXPECT_EQ(TrophiesController::getTrophies().size(), 12u);
}

TEST_F(TrophiesTest, AViewShowsTheLockedPictureUntilWonAndACountFromTheSecondWin) {
  Controller();
  Trophy* trophy = TrophiesController::getTrophy(5);
  auto* view = RectTransform::Create("View")->Object().AddComponent<TrophyView>();
  view->trophyImage = view->Object().AddComponent<Image>();
  view->quantity = RectTransform::Create("Count")->Object().AddComponent<Text>();
  // The picture is unlocked when won is above 0 or the view is forced, while the count depends on
  // won alone: 0 wins with forced shows the unlocked picture and still no count.
  struct Case {
    int won;
    bool forced;
    bool unlocked;
    bool countShown;
  } cases[] = {{0, false, false, false}, {0, true, true, false}, {1, false, true, false}, {2, false, true, true}};
  for (const Case& c : cases) {
    trophy->quantityWon = c.won;
    view->Setup(trophy, c.forced);
    EXPECT_EQ(view->trophyImage->sprite, c.unlocked ? trophy->unlockedSprite : trophy->lockedSprite) << c.won;
    EXPECT_EQ(view->quantity->Object().activeSelf(), c.countShown) << c.won;
  }
  // Relies on the last case having left the view set up with two wins.
  EXPECT_NE(view->quantity->text().find('2'), std::string::npos);
}

TEST_F(TrophiesTest, ClaimingTheChampionsTrophyFliesItToTheRowCountsItAndMovesOn) {
  // The same balance is expected in the prize text once the claim button is pressed.
  CoinsManager::currentCoins = 450;
  TrophiesController* controller = Controller();
  ClaimTrophyController* claim = nullptr;
  TrophiesVersusView* row = nullptr;
  {
    BuildScope scope;
    auto* canvasRect = RectTransform::Create("Claim");
    canvasRect->Object().AddComponent<Canvas>();
    // The flight gets a canvas of its own, separate from the one that holds the row and the
    // button.
    auto* flights = RectTransform::Create("Flights");
    auto* flightCanvas = flights->Object().AddComponent<Canvas>();
    row = Row(canvasRect);
    claim = canvasRect->Object().AddComponent<ClaimTrophyController>();
    claim->canvas = flightCanvas;
    claim->trophiesVersusView = row;
    claim->trophyImage = RectTransform::Create("BigTrophy", canvasRect)->Object().AddComponent<Image>();
    claim->claimTrophyButton = RectTransform::Create("Claim", canvasRect)->Object().AddComponent<Button>();
    claim->prizeChampion = RectTransform::Create("Prize", canvasRect)->Object().AddComponent<Text>();
    claim->coinsHolder = &RectTransform::Create("Coins", canvasRect)->Object();
  }
  Step();
  int movedOn = 0;
  Trophy* trophy = TrophiesController::getCurrentTrophy();
  claim->Setup(trophy, Delegate<void()>::FromCallable([&] { ++movedOn; }));
  EXPECT_EQ(claim->trophyImage->sprite, trophy->unlockedSprite);
  EXPECT_FALSE(claim->coinsHolder->activeSelf());
  EXPECT_FALSE(claim->claimTrophyButton->interactable());  // not before the screen is in
  // Called by hand in place of the animation's end, which is what enables the button.
  claim->OnWinChampionAnimationEnd();
  EXPECT_TRUE(claim->claimTrophyButton->interactable());

  claim->claimTrophyButton->Press();
  EXPECT_FALSE(claim->claimTrophyButton->interactable());
  EXPECT_TRUE(claim->coinsHolder->activeSelf());
  EXPECT_EQ(claim->prizeChampion->text(), "450");
  EXPECT_EQ(trophy->quantityWon, 0);  // counted when it lands
  // A second is 60 steps, so this covers the whole flight plus 5 spare frames for the landing to
  // be handled.
  Step(static_cast<int>(ClaimTrophyController::kFlightSeconds * 60) + 5);
  EXPECT_EQ(trophy->quantityWon, 1);
  EXPECT_EQ(PreferenceStore::GetInt("tournaments/3"), 1);
  EXPECT_EQ(row->ViewFor(3)->trophyImage->sprite, trophy->unlockedSprite);
  // Landing and moving on are separate moments: kNextDelay still has to pass, so it must be longer
  // than the spare frames above.
  EXPECT_EQ(movedOn, 0);
  Step(static_cast<int>(ClaimTrophyController::kNextDelay * 60) + 2);
  EXPECT_EQ(movedOn, 1);
  (void)controller;
}

TEST_F(TrophiesTest, AMalformedTrophyFileIsLoggedAndTheGameGoesOnWithoutTrophies) {
  EXPECT_THROW(TrophyCatalog::Read(DataReader::FromText(R"({"trophies": [{"id": 1, "name": "x"}]})", "trophies.json")),
               DataError);
  // Both entries have all their fields, which leaves the repeated id 1 as the reason for the
  // throw.
  EXPECT_THROW(TrophyCatalog::Read(DataReader::FromText(
                   R"({"trophies": [{"id": 1, "name": "a", "unlockedSprite": "u", "lockedSprite": "l"},
                                    {"id": 1, "name": "b", "unlockedSprite": "u", "lockedSprite": "l"}]})",
                   "trophies.json")),
               DataError);
  // Unlike Read, Load reports the failure to the console instead of throwing, and All() then stays
  // empty rather than falling back to the shipped file.
  TrophyCatalog::Load("data/no_such_trophies.json");
  EXPECT_TRUE(TrophyCatalog::All().empty());
  EXPECT_TRUE(engine::Console::HistoryContains("Trophies not loaded", LogType::Error));
  TrophyCatalog::Unload();
}

}  // namespace
