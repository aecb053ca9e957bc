// The menu hub as a player reaches it: from the title through real taps on the real buttons to
// the tour strip, a tour's matches, a replayed match played by the bot and back; the upgrades
// bought and refused; the options kept across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "app/AutoplayBot.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/cards/BoosterPackSO.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CardUISlot.h"
#include "game/cards/CardsPanelManager.h"
#include "game/cards/CharacterDataSO.h"
#include "game/characters/CharacterPrefab.h"
#include "game/characters/PlayerBehaviour.h"
#include "game/economy/CannotBuyUIPopUp.h"
#include "game/economy/CoinsManager.h"
#include "game/economy/ShopItemData.h"
#include "game/economy/UpgradeConfig.h"
#include "game/economy/UpgradeView.h"
#include "game/framework/audio/VolumeSettings.h"
#include "game/framework/localization/LocalizationController.h"
#include "game/match/GlobalManager.h"
#include "game/tutorial/TutorialPopupInvoker.h"
#include "game/progression/LevelManager.h"
#include "game/progression/LoadingUIView.h"
#include "game/progression/LossAssist.h"
#include "game/progression/MenuHub.h"
#include "game/progression/TourScreens.h"
#include "game/progression/TournamentConfig.h"
#include "game/progression/TournamentsConfig.h"
#include "support/GameFixture.h"

using engine::PreferenceStore;

namespace {

class MenuHubTest : public netkick::testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    finger = engine::ScriptedInput::Install();
  }
  void TearDown() override {
    finger.reset();
    GameTest::TearDown();
  }
  // The first tournament won, the second's quarter final under way, and `coins`; the screens'
  // one-time pop-ups already seen unless asked otherwise.
  void PlantCareer(int coins, bool popupsSeen = true) {
    PreferenceStore::SetInt("Loaded", 1);
    if (popupsSeen)
      for (const char* id : {"tours", "upgrades"}) PreferenceStore::SetString(Tarnel::TutorialPopupInvoker::KeyOf(id), R"({"isCompleted":true})");
    PreferenceStore::SetInt("current_coins", coins);
    TournamentsConfig* career = GameAssets::tournaments();
    for (int i = 0; i < 2; ++i) {
      TournamentConfig* t = career->tournaments[static_cast<size_t>(i)];
      t->UnlockTournament(true);
      for (MatchConfig& m : t->matches) {
        m.unlocked = i == 0 || m.matchId <= 1;
        m.cleared = i == 0 || m.matchId == 0;
      }
      t->SaveMatches();
      if (i == 0) t->SaveClear(true);
    }
    PreferenceStore::SetInt("lastUnlockedMatch", 5);
    PreferenceStore::SetInt("tournamentId", 1);
    PreferenceStore::SetInt("matchId", 1);
  }
  bool Reach(const std::string& scene, float seconds = 8) {
    return engine().StepUntil(
        [&] {
          return engine().scenes().GetActiveScene().name() == scene && LoadingUIView::instance &&
                 !LoadingUIView::instance->curtainClosed();
        },
        seconds);
  }
  void OpenMenu() {
    engine().scenes().LoadScene("Loader");
    Step(2);
    Tap("StartButton");
    ASSERT_TRUE(Reach("Menu"));
  }
  // A tap on the part of the button that is on the screen, as a finger would find it.
  void Tap(const std::string& objectName) {
    engine::SceneObject* o = engine().Find(objectName);
    ASSERT_TRUE(o) << objectName;
    engine::Rect r = engine::RectTransform::Of(*o)->screenRect();
    const float x0 = std::max(r.x, 0.0f), x1 = std::min(r.x + r.width, static_cast<float>(engine::Screen::width()));
    const float y0 = std::max(r.y, 0.0f), y1 = std::min(r.y + r.height, static_cast<float>(engine::Screen::height()));
    ASSERT_LT(x0, x1) << objectName << " is off the screen";
    ASSERT_LT(y0, y1) << objectName << " is off the screen";
    finger->Tap({(x0 + x1) / 2, (y0 + y1) / 2});
    Step(30);  // the screens' animations run on real time; half a second of frames
  }
  // A restart: a new engine over the same store.
  void Restart() {
    finger.reset();
    engine_.reset();
    netkick::testing::ResetRunState();
    engine_ = std::make_unique<engine::Engine>();
    engine::Screen::Set(1080, 1920);
    finger = engine::ScriptedInput::Install();
  }
  // The look the user's character wears on the court of the match the play button opens.
  CharacterLook CourtLook() {
    Tap("PlayButton");
    PlayerBehaviour* player = nullptr;
    EXPECT_TRUE(engine().StepUntil([&] { return (player = engine().FindObjectOfType<PlayerBehaviour>()) != nullptr; }, 20));
    auto* model = player ? player->Object().GetComponentInChildren<CharacterPrefab>(true) : nullptr;
    EXPECT_TRUE(model);
    return model ? model->look : CharacterLook{};
  }
  engine::UIView* TopScreen() { return MenuHub::instance ? MenuHub::instance->top() : nullptr; }
  std::shared_ptr<engine::ScriptedInput> finger;
};

}  // namespace

TEST_F(MenuHubTest, AnEarlierMatchOfAClearedTourIsPlayedWithTheBotAndTheMenuComesBack) {
  PlantCareer(500);
  OpenMenu();
  Tap("ToursButton");
  ASSERT_TRUE(TopScreen());
  EXPECT_EQ(TopScreen()->Object().name(), "ToursScreen");
  auto* strip = engine().FindObjectOfType<PanelScrollHandler>();
  ASSERT_TRUE(strip);
  ASSERT_TRUE(engine().StepUntil([&] { return !strip->sliding(); }, 3));
  EXPECT_NEAR(strip->_pos, strip->PositionOf(1), 1e-3f);  // slid to the current tournament

  // The third tournament is locked: its panel says so and opens nothing.
  auto* locked = engine().Find("TourPanel03")->GetComponent<TourPanel>();
  EXPECT_FALSE(locked->unlocked());
  Tap("TourPanel03");
  EXPECT_EQ(TopScreen()->Object().name(), "ToursScreen");

  // The first tournament is won: its matches open, the strip at its left end.
  Tap("TourPanel01");
  ASSERT_EQ(TopScreen()->Object().name(), "MatchesScreen");
  auto* picker = TourCharacterSelectManager::Instance;
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->_tournamentConfig->tournamentId, 0);
  for (const auto& slot : picker->slots) EXPECT_FALSE(slot.locked->activeSelf());
  Tap("TourPlay2");  // its quarter final, won before
  ASSERT_TRUE(Reach("NewMatchScene"));
  ASSERT_TRUE(LevelManager::Career().currentMatch);
  EXPECT_EQ(LevelManager::Career().currentMatch->matchNumber, 1);

  // The bot takes it from the versus screen's play button into the rallies.
  bool started = false;
  int hits = 0;
  auto start = engine::Delegate<void()>::FromCallable([&] { started = true; });
  auto hit = Events<engine::Vector2, float>::Action::FromCallable([&](engine::Vector2, float) { ++hits; });
  GlobalManager::onGameStart += start;
  GlobalManager::onPlayerHitBall.Insert(hit, LevelManager::Instance, 50);
  engine::SceneObject* bot = engine::CreateObject("Autoplay");
  bot->AddComponent<netkick::app::AutoplayBot>()->seed = 3;
  const bool played = engine().StepUntil([&] { return started && hits >= 2; }, 120);
  GlobalManager::onGameStart -= start;
  ASSERT_TRUE(played) << "the replayed match never got going";
  EXPECT_EQ(LevelManager::Career().currentMatch->matchNumber, 1);

  // To the end of the match, then back to the menu from the end screen, won or lost.
  bool over = false, won = false;
  auto win = engine::Delegate<void()>::FromCallable([&] { over = won = true; });
  auto lose = engine::Delegate<void()>::FromCallable([&] { over = true; });
  GlobalManager::onPlayerWin += win;
  GlobalManager::onPlayerLose += lose;
  const bool ended = engine().StepUntil([&] { return over; }, 600);
  GlobalManager::onPlayerWin -= win;
  GlobalManager::onPlayerLose -= lose;
  ASSERT_TRUE(ended) << "the match never ended";
  engine::Destroy(bot);
  auto* end = engine().Find(won ? "WinScreen" : "LoseScreen")->GetComponent<engine::UIView>();
  ASSERT_TRUE(engine().StepUntil([&] { return end->state() == engine::ViewState::Visible; }, 20));
  Step(30);
  Tap(won ? "WinMenuButton" : "MenuButton");
  ASSERT_TRUE(Reach("Menu")) << (won ? "won" : "lost");
  // Replaying an old match moved the career neither back nor on.
  ASSERT_TRUE(LevelManager::Career().currentMatch);
  EXPECT_EQ(LevelManager::Career().currentMatch->matchNumber, 5);
}

TEST_F(MenuHubTest, AnUpgradeIsBoughtWithEnoughCoinsAndRefusedWithout) {
  PlantCareer(400);
  OpenMenu();
  Tap("UpgradesButton");
  ASSERT_EQ(TopScreen()->Object().name(), "UpgradesScreen");
  const int speedPrice = GameAssets::upgrades()[0]->priceIncrementPerLevel;
  Tap("BuyUpgrade0");
  EXPECT_EQ(CoinsManager::currentCoins, 400 - speedPrice);
  EXPECT_EQ(PreferenceStore::GetInt("current_coins"), 400 - speedPrice);
  EXPECT_EQ(PreferenceStore::GetInt("SpeedUpgradeLevel"), 2);
  auto* view = engine().Find("BuyUpgrade0")->GetComponent<UpgradeView>();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->currentLevelText(), "LV. 2");
  EXPECT_EQ(view->currentLevelLabel->text(), "LV. 2");
  EXPECT_EQ(view->currentPriceLabel->text(), std::to_string(2 * speedPrice));
  // What is left does not cover the strength upgrade's price: the press changes nothing.
  ASSERT_LT(CoinsManager::currentCoins, GameAssets::upgrades()[1]->currentPrice);
  const int before = CoinsManager::currentCoins;
  Tap("BuyUpgrade1");
  EXPECT_EQ(CoinsManager::currentCoins, before);
  EXPECT_FALSE(PreferenceStore::HasKey("StrengthUpgradeLevel"));
  // The back key closes the screen.
  finger->KeyPress(engine::KeyCode::Escape);
  Step(30);
  EXPECT_EQ(TopScreen(), nullptr);
}

TEST_F(MenuHubTest, LanguageAndVolumeChosenInTheOptionsSurviveARestart) {
  PlantCareer(0);
  OpenMenu();
  Tap("OptionsButton");
  ASSERT_EQ(TopScreen()->Object().name(), "OptionsScreen");
  Tap("LanguageNext");
  EXPECT_EQ(PreferenceStore::GetInt(LocalizationController::kSelectedLocaleKey), 1);
  // A tap a quarter of the way along the music slider's track.
  engine::SceneObject* slider = engine().Find("MusicSlider");
  ASSERT_TRUE(slider);
  engine::Rect track = engine::RectTransform::Of(slider->transform().Find("Track")->Object())->screenRect();
  finger->Tap({track.x + track.width * 0.25f, track.y + track.height / 2});
  Step(10);
  const float music = PreferenceStore::GetFloat(Tarnel::VolumeSettings::kMusicKey, -1);
  EXPECT_NEAR(music, 0.25f, 0.05f);

  // A restart: a new engine over the same store.
  finger.reset();
  engine_.reset();
  netkick::testing::ResetRunState();
  engine_ = std::make_unique<engine::Engine>();
  engine::Screen::Set(1080, 1920);
  finger = engine::ScriptedInput::Install();
  OpenMenu();
  EXPECT_EQ(LocalizationController::GetSelectedLanguage(), "pt-BR");
  Tap("OptionsButton");
  auto* restored = engine().Find("MusicSlider")->GetComponent<engine::Slider>();
  EXPECT_NEAR(restored->value(), music, 1e-4f);
  EXPECT_EQ(engine().Find("OptionsButton")->GetComponentInChildren<engine::Text>()->text(), "Opções");
}

// The first visit to the tours screen explains the career in a pop-up that OK closes; later
// visits, in this run or the next, go straight to the strip.
TEST_F(MenuHubTest, TheToursScreenExplainsItselfOnTheFirstVisitOnly) {
  PlantCareer(0, false);
  OpenMenu();
  auto popupShown = [&] {
    engine::SceneObject* holder = engine().Find("Popup_tours");
    engine::Transform* view = holder ? holder->transform().Find("PopupView") : nullptr;
    auto* popUp = view ? view->Object().GetComponent<engine::UIView>() : nullptr;
    return popUp && popUp->Object().activeInHierarchy() && popUp->isVisible();
  };
  Tap("ToursButton");
  ASSERT_TRUE(engine().StepUntil(popupShown, 2));
  EXPECT_EQ(PreferenceStore::GetString(Tarnel::TutorialPopupInvoker::KeyOf("tours")), R"({"isCompleted":true})");
  Tap("PopupClose_tours");
  ASSERT_TRUE(engine().StepUntil([&] { return !popupShown(); }, 2));
  finger->KeyPress(engine::KeyCode::Escape);
  Step(30);
  Tap("ToursButton");
  Step(60);
  EXPECT_FALSE(popupShown());

  Restart();
  OpenMenu();
  Tap("ToursButton");
  Step(60);
  EXPECT_EQ(TopScreen()->Object().name(), "ToursScreen");
  EXPECT_FALSE(popupShown());
}

// The hub's shop and card entries lead to their registered scenes, whose back button (or the
// back key) returns to the menu.
TEST_F(MenuHubTest, ShopAndCardsOpenTheirScenesAndBackReturnsToTheMenu) {
  PlantCareer(0);
  OpenMenu();
  struct Case {
    const char* entry;
    const char* scene;
    const char* back;
    bool backKey;
  };
  for (Case c : {Case{"ShopButton", "Menu_Shop", "ShopBack", false}, Case{"CardsButton", "Menu_CardDex", "CardsBack", true}}) {
    SCOPED_TRACE(c.scene);
    Tap(c.entry);
    ASSERT_TRUE(engine().StepUntil([&] { return engine().scenes().GetSceneByName(c.scene) != nullptr; }, 5));
    Step(90);
    if (c.backKey) {
      finger->KeyPress(engine::KeyCode::Escape);
      Step(2);
    } else {
      Tap(c.back);
    }
    ASSERT_TRUE(engine().StepUntil([&] { return engine().scenes().GetSceneByName(c.scene) == nullptr; }, 5));
    ASSERT_TRUE(Reach("Menu"));
    EXPECT_EQ(TopScreen(), nullptr);
  }
}

// The "easier after losses" row of the options: off at first, a tap on its switch turns the
// assist on for the career.
TEST_F(MenuHubTest, TheEasierAfterLossesSwitchInTheOptionsTurnsTheAssistOn) {
  PlantCareer(0);
  OpenMenu();
  Tap("OptionsButton");
  ASSERT_EQ(TopScreen()->Object().name(), "OptionsScreen");
  EXPECT_FALSE(LossAssist::Enabled());
  engine::SceneObject* row = engine().Find("Toggle_easierAfterLosses");
  ASSERT_TRUE(row);
  engine::Rect r = engine::RectTransform::Of(row->transform().Find("Switch")->Object())->screenRect();
  finger->Tap(r.center());
  Step(30);
  EXPECT_TRUE(LossAssist::Enabled());
}

// A shirt bought in the shop is worn on the court in the next match and after a restart; a
// price above the balance shows the pop-up and changes nothing.
TEST_F(MenuHubTest, AShirtBoughtInTheShopIsWornInTheNextMatchAndAfterARestart) {
  const ShopItemData* tee = nullptr;
  const ShopItemData* gold = nullptr;
  for (const ShopItemData& item : ShopItemData::Catalog()) {
    if (item.id == "shirt_sun_tee") tee = &item;
    if (item.id == "shirt_gold_tank") gold = &item;
  }
  ASSERT_TRUE(tee && gold);
  const int coins = tee->price + 100;
  ASSERT_LT(coins - tee->price, gold->price);
  PlantCareer(coins);
  OpenMenu();
  Tap("ShopButton");
  ASSERT_TRUE(engine().StepUntil([&] { return engine().scenes().GetSceneByName("Menu_Shop") != nullptr; }, 5));
  Step(90);  // the curtain lifts
  Tap("ShopItem_shirt_sun_tee");
  EXPECT_EQ(engine().Find("BuyPrice")->GetComponentInChildren<engine::Text>()->text(), std::to_string(tee->price));
  Tap("ShopBuy");
  EXPECT_EQ(CoinsManager::currentCoins, coins - tee->price);
  EXPECT_EQ(PreferenceStore::GetInt("current_coins"), coins - tee->price);
  EXPECT_EQ(PreferenceStore::GetInt("shirt_sun_tee/purchased"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("shirt_sun_tee/inUse"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("shirt_white_tank/inUse"), 0);
  auto* popUp = engine().FindObjectOfType<CannotBuyUIPopUp>();
  ASSERT_TRUE(popUp);
  EXPECT_FALSE(popUp->shown());

  // Too dear: the pop-up, and neither coins nor flags move.
  Tap("ShopItem_shirt_gold_tank");
  Tap("ShopBuy");
  EXPECT_TRUE(popUp->shown());
  EXPECT_EQ(CoinsManager::currentCoins, coins - tee->price);
  EXPECT_EQ(PreferenceStore::GetInt("shirt_gold_tank/purchased"), 0);
  EXPECT_EQ(PreferenceStore::GetInt("shirt_sun_tee/inUse"), 1);
  Tap("CannotBuyOk");
  EXPECT_FALSE(popUp->shown());
  Tap("ShopBack");
  ASSERT_TRUE(engine().StepUntil([&] { return engine().scenes().GetSceneByName("Menu_Shop") == nullptr; }, 5));
  ASSERT_TRUE(Reach("Menu"));

  CharacterLook worn = CourtLook();
  EXPECT_EQ(worn.shirtStyle, ShirtStyle::TShirt);
  EXPECT_EQ(worn.shirt, *tee->look.shirt);

  Restart();
  OpenMenu();
  worn = CourtLook();
  EXPECT_EQ(worn.shirtStyle, ShirtStyle::TShirt);
  EXPECT_EQ(worn.shirt, *tee->look.shirt);
  EXPECT_EQ(CoinsManager::currentCoins, coins - tee->price);
}

// A booster bought on the card screen is paid once, each of its cards is turned up in turn, and
// one of them equipped into a slot changes the attributes the character plays with.
TEST_F(MenuHubTest, ABoosterIsBoughtRevealedAndACardFromItEquipped) {
  PlantCareer(2000);
  OpenMenu();
  Tap("CardsButton");
  ASSERT_TRUE(engine().StepUntil([&] { return engine().scenes().GetSceneByName("Menu_CardDex") != nullptr; }, 5));
  Step(90);
  auto* panel = engine().FindObjectOfType<CardsPanelManager>();
  ASSERT_TRUE(panel && panel->character && !panel->boosters.empty());
  const int price = panel->boosters[0]->Price();
  Tap("BuyBooster0");
  EXPECT_EQ(CoinsManager::currentCoins, 2000 - price);
  EXPECT_EQ(PreferenceStore::GetInt("current_coins"), 2000 - price);
  ASSERT_TRUE(panel->rewardPanel->activeSelf());
  const std::vector<CardParameters*> cards = panel->revealed();
  ASSERT_EQ(static_cast<int>(cards.size()), panel->boosters[0]->Quantity());
  for (size_t i = 0; i < cards.size(); ++i) {
    EXPECT_EQ(panel->shownReward(), static_cast<int>(i) + 1);
    EXPECT_EQ(panel->rewardCard->card, cards[i]);
    EXPECT_TRUE(cards[i]->IsUnlocked()) << cards[i]->CardName();
    Tap("RewardCard");
  }
  EXPECT_FALSE(panel->rewardPanel->activeSelf());

  // The drawn card that moves the attributes most goes into the second slot.
  auto levels = [](const CardParameters* c) {
    return std::array<int, 4>{c->GetAccuracyLevel(), c->GetRangeLevel(), c->GetReactionLevel(), c->GetAgilityLevel()};
  };
  CardParameters* chosen = cards[0];
  const CardParameters* old = panel->character->GetCard(1);
  for (CardParameters* c : cards)
    if (levels(c) != levels(old)) chosen = c;
  ASSERT_NE(levels(chosen), levels(old)) << "the booster drew only cards like the starter";
  auto at = std::find_if(panel->collection.begin(), panel->collection.end(), [&](CardUISlot* s) { return s->card == chosen; });
  ASSERT_NE(at, panel->collection.end());
  const int before = panel->character->GetTotalAgilityLevel() + panel->character->GetTotalAccuracyLevel() * 100 +
                     panel->character->GetTotalRangeLevel() * 10000 + panel->character->GetTotalReactionLevel() * 1000000;
  Tap("CardSlot1");
  Tap((*at)->Object().name());
  EXPECT_EQ(panel->character->GetCard(1), chosen);
  const int after = panel->character->GetTotalAgilityLevel() + panel->character->GetTotalAccuracyLevel() * 100 +
                    panel->character->GetTotalRangeLevel() * 10000 + panel->character->GetTotalReactionLevel() * 1000000;
  EXPECT_NE(before, after);
  EXPECT_EQ(panel->attributeValues[4]->text(), std::to_string(panel->character->GetTotalAgilityLevel()));
}
