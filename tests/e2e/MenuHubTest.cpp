// The menu hub as a player reaches it: from the title through real taps on the real buttons to
// the tour strip, a tour's matches, a replayed match played by the bot and back; the upgrades
// bought and refused; the options kept across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <future>
#include <limits>
#include <memory>
#include <set>

#include <fmt/format.h>

#include "app/AutoplayBot.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderQuality.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/cards/BoosterBoxSO.h"
#include "game/cards/BoosterPackSO.h"
#include "game/cards/BoosterRewardUIPanel.h"
#include "game/cards/BoosterUISlot.h"
#include "game/cards/CardCatalog.h"
#include "game/cards/CardPoolSO.h"
#include "game/cards/CardSelectUIPanel.h"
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
#include "game/progression/CareerLink.h"
#include "game/progression/LevelManager.h"
#include "game/progression/LoadingUIView.h"
#include "game/progression/LossAssist.h"
#include "game/progression/MenuHub.h"
#include "game/progression/Scenes.h"
#include "game/progression/TourScreens.h"
#include "game/progression/TournamentConfig.h"
#include "game/progression/TournamentsConfig.h"
#include "game/tutorial/TutorialPopupInvoker.h"
#include "support/LongForm.h"
#include "support/Process.h"
#include "support/TapFixture.h"

using engine::PreferenceStore;

namespace {

class MenuHubTest : public netkick::testing::TapTest {
 protected:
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
  bool Reach(const std::string& scene, float seconds = 8) { return SceneOpened(scene, seconds); }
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
  void OpenCards() {
    Tap("CardsButton");
    ASSERT_TRUE(engine().StepUntil([&] { return engine().scenes().GetSceneByName("Menu_CardDex") != nullptr; }, 5));
    Step(90);  // the curtain lifts
  }
  engine::UIView* TopScreen() { return MenuHub::instance ? MenuHub::instance->top() : nullptr; }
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
  // What is left does not cover the strength upgrade's price: the press shows the pop-up and
  // changes nothing.
  ASSERT_LT(CoinsManager::currentCoins, GameAssets::upgrades()[1]->currentPrice);
  const int before = CoinsManager::currentCoins;
  auto* popUp = TopScreen()->Object().GetComponentInChildren<CannotBuyUIPopUp>(true);
  ASSERT_TRUE(popUp);
  EXPECT_FALSE(popUp->shown());
  Tap("BuyUpgrade1");
  EXPECT_TRUE(popUp->shown());
  EXPECT_EQ(CoinsManager::currentCoins, before);
  EXPECT_FALSE(PreferenceStore::HasKey("StrengthUpgradeLevel"));
  Tap("CannotBuyOk");
  EXPECT_FALSE(popUp->shown());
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

// The graphics row of the options steps the picture's quality level, shows it by name and saves
// it, so the automatic choice is not made again at the next start; it stops at either end.
TEST_F(MenuHubTest, TheGraphicsRowOfTheOptionsStepsAndSavesTheQualityLevel) {
  engine::RenderQuality::Reset();
  PlantCareer(0);
  OpenMenu();
  Tap("OptionsButton");
  ASSERT_EQ(TopScreen()->Object().name(), "OptionsScreen");
  auto shown = [&] { return engine().Find("Quality")->transform().Find("Value")->Object().GetComponentInChildren<engine::Text>()->text(); };
  EXPECT_EQ(shown(), "High");
  struct Step { const char* button; engine::QualityLevel level; const char* name; };
  for (const Step& s : {Step{"QualityDown", engine::QualityLevel::Medium, "Medium"}, Step{"QualityDown", engine::QualityLevel::Low, "Low"},
                        Step{"QualityDown", engine::QualityLevel::Low, "Low"}, Step{"QualityUp", engine::QualityLevel::Medium, "Medium"}}) {
    Tap(s.button);
    EXPECT_EQ(engine::RenderQuality::level(), s.level) << s.button;
    EXPECT_EQ(shown(), s.name);
    EXPECT_EQ(PreferenceStore::GetInt(engine::RenderQuality::kPreferenceKey, -1), static_cast<int>(s.level));
  }
  engine::RenderQuality::Reset();
  EXPECT_TRUE(engine::RenderQuality::LoadSaved());
  EXPECT_EQ(engine::RenderQuality::level(), engine::QualityLevel::Medium);
  engine::RenderQuality::Reset();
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
  auto* popUp = engine().Find("ShopPopUpHolder")->GetComponent<CannotBuyUIPopUp>();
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

// The versus screen's Customize opens the shop over the match; what is bought there is worn, and
// Back returns to the same versus screen without setting the match up again.
TEST_F(MenuHubTest, TheVersusScreensCustomizeOpensTheShopOverTheMatchAndComesBackToIt) {
  const ShopItemData* tee = nullptr;
  for (const ShopItemData& item : ShopItemData::Catalog())
    if (item.id == "shirt_sun_tee") tee = &item;
  ASSERT_TRUE(tee);
  PlantCareer(tee->price + 100);
  OpenMenu();
  Tap("PlayButton");
  // The current match's court, whichever it is.
  const std::string court = SceneName(CareerLink::CurrentTournament()->scene);
  ASSERT_TRUE(Reach(court, 20)) << engine().scenes().GetActiveScene().name();
  engine::SceneObject* store = nullptr;
  ASSERT_TRUE(engine().StepUntil([&] { return (store = engine().Find("StoreButton")) && store->activeInHierarchy(); }, 20));
  Step(60);  // the versus screen settles, waiting for the play button
  auto* versus = engine().Find("VersusCanvas")->GetComponent<engine::UIView>();
  ASSERT_EQ(versus->state(), engine::ViewState::Visible);
  // Leaving the versus screen sets the match up and opens play: none of that may happen here.
  int setUps = 0, leaves = 0;
  auto setUp = engine::Delegate<void()>::FromCallable([&] { ++setUps; });
  auto leave = engine::Delegate<void()>::FromCallable([&] { ++leaves; });
  GlobalManager::setMatch += setUp;
  GlobalManager::onShowVersus += leave;

  Tap("StoreButton");
  ASSERT_TRUE(engine().StepUntil([&] { return engine().scenes().GetSceneByName("Menu_Shop") != nullptr; }, 5));
  Step(60);
  Tap("ShopItem_shirt_sun_tee");
  Tap("ShopBuy");
  EXPECT_EQ(PreferenceStore::GetInt("shirt_sun_tee/inUse"), 1);
  Tap("ShopBack");
  ASSERT_TRUE(engine().StepUntil([&] { return engine().scenes().GetSceneByName("Menu_Shop") == nullptr; }, 5));
  Step(60);
  EXPECT_EQ(setUps, 0) << "the shop's way there or back set the match up";
  EXPECT_EQ(leaves, 0) << "the shop's way there or back left the versus screen";
  EXPECT_EQ(engine().scenes().GetActiveScene().name(), court);
  EXPECT_EQ(versus->state(), engine::ViewState::Visible);

  // The play button is still the way into the match.
  Tap("PlayButton");
  EXPECT_TRUE(engine().StepUntil([&] { return leaves > 0 && versus->state() == engine::ViewState::Hidden; }, 10));
  GlobalManager::setMatch -= setUp;
  GlobalManager::onShowVersus -= leave;
}

// Before a match, an upgrade the coins do not cover: the versus screen's pop-up, nothing bought,
// and OK gives the screen back. With the shop opened over it, a refusal there shows only the
// shop's pop-up, and none is left waiting on the versus screen after the shop closes.
TEST_F(MenuHubTest, TheVersusScreensUpgradeAboveTheBalanceShowsThePopUp) {
  const ShopItemData* tee = nullptr;
  for (const ShopItemData& item : ShopItemData::Catalog())
    if (item.id == "shirt_sun_tee") tee = &item;
  ASSERT_TRUE(tee);
  ASSERT_GT(tee->price, 0);
  PlantCareer(0);
  OpenMenu();
  Tap("PlayButton");
  const std::string court = SceneName(CareerLink::CurrentTournament()->scene);
  ASSERT_TRUE(Reach(court, 20)) << engine().scenes().GetActiveScene().name();
  engine::SceneObject* store = nullptr;
  ASSERT_TRUE(engine().StepUntil([&] { return (store = engine().Find("StoreButton")) && store->activeInHierarchy(); }, 20));
  Step(60);
  auto* popUp = engine().Find("VersusPopUpHolder")->GetComponent<CannotBuyUIPopUp>();
  ASSERT_TRUE(popUp);
  EXPECT_FALSE(popUp->shown());
  const int level = GameAssets::upgrades()[1]->currentLevel;
  Tap("upgrade_strength");
  EXPECT_TRUE(popUp->shown());
  EXPECT_EQ(GameAssets::upgrades()[1]->currentLevel, level);
  EXPECT_EQ(PreferenceStore::GetInt("current_coins"), 0);
  Tap("CannotBuyOk");
  EXPECT_FALSE(popUp->shown());

  Tap("StoreButton");
  ASSERT_TRUE(engine().StepUntil([&] { return engine().scenes().GetSceneByName("Menu_Shop") != nullptr; }, 5));
  Step(60);
  Tap("ShopItem_shirt_sun_tee");
  Tap("ShopBuy");
  auto* shopPopUp = engine().Find("ShopPopUpHolder")->GetComponent<CannotBuyUIPopUp>();
  ASSERT_TRUE(shopPopUp);
  EXPECT_TRUE(shopPopUp->shown());
  EXPECT_FALSE(popUp->shown()) << "the refusal in the shop also showed the pop-up beneath it";
  Tap("CannotBuyOk");
  EXPECT_FALSE(shopPopUp->shown());
  Tap("ShopBack");
  ASSERT_TRUE(engine().StepUntil([&] { return engine().scenes().GetSceneByName("Menu_Shop") == nullptr; }, 5));
  Step(60);
  EXPECT_FALSE(popUp->shown());
  // The play button is still free to press.
  int leaves = 0;
  auto leave = engine::Delegate<void()>::FromCallable([&] { ++leaves; });
  GlobalManager::onShowVersus += leave;
  Tap("PlayButton");
  EXPECT_TRUE(engine().StepUntil([&] { return leaves > 0; }, 10));
  GlobalManager::onShowVersus -= leave;
}

// The menu's Cards entry wears the "!" while something on the card screen is within the coins'
// reach: a due card upgrade the balance covers shows it, paying for it (through the card screen)
// takes it away, and a balance that reaches the cheapest booster shows it again.
TEST_F(MenuHubTest, TheCardsEntryShowsTheAlertWhileAnUpgradeOrABoosterIsAffordable) {
  CardCatalog* catalog = GameAssets::cards();
  int cheapestBooster = std::numeric_limits<int>::max();
  for (const auto& p : catalog->packs()) cheapestBooster = std::min(cheapestBooster, p->Price());
  for (const auto& b : catalog->boxes()) cheapestBooster = std::min(cheapestBooster, b->Price());
  CardParameters* card = catalog->Card("c01");
  ASSERT_TRUE(card);
  const int price = card->LevelsData()[0].upgradePrice;
  ASSERT_LT(price, cheapestBooster);
  for (int i = 0; !card->HasUpgradePending() && i < 10; ++i) card->IncreaseProgression();
  ASSERT_TRUE(card->HasUpgradePending());
  PlantCareer(price - 1);
  OpenMenu();
  auto alertShown = [&] { return engine().Find("CardsAlert") != nullptr; };
  Step(2);
  EXPECT_FALSE(alertShown()) << "an upgrade one coin short is not ready";

  CoinsManager::ChangeCoins(1);
  Step(2);
  EXPECT_TRUE(alertShown());

  OpenCards();
  auto at = std::string("CollectionCard") + std::to_string(card->CardNumber() - 1);
  Tap(at);
  Tap("CardUpgrade");
  ASSERT_FALSE(card->HasUpgradePending());
  Tap("CardPreviewClose");
  finger->KeyPress(engine::KeyCode::Escape);
  Step(2);
  ASSERT_TRUE(engine().StepUntil([&] { return engine().scenes().GetSceneByName("Menu_CardDex") == nullptr; }, 5));
  ASSERT_TRUE(Reach("Menu"));
  EXPECT_FALSE(alertShown());

  CoinsManager::ChangeCoins(cheapestBooster);
  Step(2);
  EXPECT_TRUE(alertShown());
}

// A booster bought on the card screen is paid once, each of its cards is turned up in turn (the
// Continue button waits for the last), one of them equipped into a slot changes the attributes,
// and the character plays the next match with them.
TEST_F(MenuHubTest, ABoosterIsBoughtRevealedAndACardFromItEquippedAndPlayedWith) {
  PlantCareer(2000);
  OpenMenu();
  OpenCards();
  auto* panel = engine().FindObjectOfType<CardsPanelManager>();
  auto* reward = engine().FindObjectOfType<BoosterRewardUIPanel>(true);
  ASSERT_TRUE(panel && panel->character && reward);
  auto* booster = engine().Find("Booster0")->GetComponent<BoosterUISlot>();
  ASSERT_TRUE(booster && booster->_booster);
  const int price = booster->_booster->Price();
  Tap("BuyBooster0");
  EXPECT_EQ(CoinsManager::currentCoins, 2000 - price);
  EXPECT_EQ(PreferenceStore::GetInt("current_coins"), 2000 - price);
  ASSERT_TRUE(reward->shown());
  std::vector<CardParameters*> cards = reward->_cardPool->CardsList();
  ASSERT_EQ(static_cast<int>(cards.size()), booster->_booster->Quantity());
  for (size_t i = 0; i < cards.size(); ++i) {
    EXPECT_FALSE(panel->_revealBackgroundButton->activeSelf()) << "Continue before card " << i << " was turned";
    EXPECT_TRUE(cards[i]->IsUnlocked()) << cards[i]->CardName();
    Tap("RewardCard" + std::to_string(i));
    EXPECT_TRUE(reward->revealed(static_cast<int>(i)));
    EXPECT_FALSE(reward->_slots[i]->_backsideImage->activeSelf());
  }
  EXPECT_FALSE(reward->_containers[cards.size()]->activeSelf()) << "a slot past the drawn cards stays hidden";
  ASSERT_TRUE(panel->_revealBackgroundButton->activeSelf());
  Tap("RewardContinue");
  EXPECT_FALSE(reward->shown());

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
  const CharacterDataSO* character = panel->character;  // the catalogue's: outlives the screen
  auto totals = [character] {
    const CharacterDataSO* c = character;
    return std::array<int, 4>{c->GetTotalAccuracyLevel(), c->GetTotalRangeLevel(), c->GetTotalReactionLevel(), c->GetTotalAgilityLevel()};
  };
  const auto before = totals();
  EXPECT_FALSE(panel->equipSlots[1]->_equipButton->activeSelf());
  Tap((*at)->Object().name());
  auto* preview = engine().FindObjectOfType<CardSelectUIPanel>(true);
  ASSERT_TRUE(preview && preview->shown());
  EXPECT_EQ(preview->_card->card, chosen);
  Tap("EquipButton1");
  EXPECT_EQ(panel->character->GetCard(1), chosen);
  EXPECT_FALSE(preview->shown());
  EXPECT_FALSE(panel->equipSlots[1]->_equipButton->activeSelf());
  EXPECT_NE(before, totals());
  EXPECT_EQ(panel->attributeValues[4]->text(), std::to_string(panel->character->GetTotalAgilityLevel()));
  // A card the character holds already offers no equip button.
  Tap((*at)->Object().name());
  EXPECT_FALSE(panel->equipSlots[0]->_equipButton->activeSelf());
  Tap("CardPreviewClose");

  // The next match: the user's character plays with the slots' values.
  const float range = panel->character->GetRangeValue(), accuracy = panel->character->GetAccuracyValue();
  const float reaction = panel->character->GetReactionValue();
  Tap("CardsBack");
  ASSERT_TRUE(engine().StepUntil([&] { return engine().scenes().GetSceneByName("Menu_CardDex") == nullptr; }, 5));
  ASSERT_TRUE(Reach("Menu"));
  Tap("PlayButton");
  PlayerBehaviour* player = nullptr;
  ASSERT_TRUE(engine().StepUntil([&] { return (player = engine().FindObjectOfType<PlayerBehaviour>()) != nullptr; }, 20));
  Step(2);
  EXPECT_FLOAT_EQ(player->PlayerRange(), range);
  EXPECT_FLOAT_EQ(player->AccuracyOffset(), accuracy);
  EXPECT_FLOAT_EQ(player->ReactionThreshold(), reaction);
  EXPECT_EQ(player->RangeLevel(), static_cast<float>(totals()[1]));
}

// A box opens its pack several times: every card face down in a grid, Continue after the last.
TEST_F(MenuHubTest, ABoosterBoxGivesAGridOfCardsEachTurnedInTurn) {
  PlantCareer(5000);
  OpenMenu();
  OpenCards();
  auto* panel = engine().FindObjectOfType<CardsPanelManager>();
  auto* reward = engine().FindObjectOfType<BoosterRewardUIPanel>(true);
  auto* box = engine().Find("Booster3")->GetComponent<BoosterUISlot>();
  ASSERT_TRUE(panel && reward && box && dynamic_cast<BoosterBoxSO*>(box->_booster));
  const int cards = BoosterUISlot::CardsPerOpening(box->_booster);
  ASSERT_GT(cards, 3);
  Tap("BuyBooster3");
  const int paid = 5000 - box->_booster->Price();
  EXPECT_EQ(CoinsManager::currentCoins, paid);
  int owed = 0;
  for (int c : BoosterUISlot::PackOf(box->_booster)->DrawnCoins()) owed += c;
  ASSERT_EQ(reward->_slotsEnabled, cards);
  // More than three cards: the smaller grid.
  EXPECT_LT(reward->_containers[0]->transform().localScale().x, 1.0f);
  for (int i = 0; i < cards; ++i) {
    EXPECT_FALSE(panel->_revealBackgroundButton->activeSelf());
    Tap("RewardCard" + std::to_string(i));
  }
  EXPECT_TRUE(panel->_revealBackgroundButton->activeSelf());
  // The coins of draws that could take no progress were paid as they turned, once each.
  EXPECT_EQ(CoinsManager::currentCoins, paid + owed);
  EXPECT_EQ(PreferenceStore::GetInt("pending_coins"), 0);
  EXPECT_EQ(PreferenceStore::GetInt("current_coins"), CoinsManager::currentCoins);
}

// A card waiting for its upgrade: the preview sells it for its price; with too few coins the
// pop-up shows and nothing changes.
TEST_F(MenuHubTest, ACardUpgradeIsPaidWithCoinsAndRefusedWithout) {
  CardCatalog* catalog = GameAssets::cards();
  CardParameters* card = catalog->Card("c01");
  ASSERT_TRUE(card);
  const int price = card->LevelsData()[0].upgradePrice;
  for (int i = 0; !card->HasUpgradePending() && i < 10; ++i) card->IncreaseProgression();
  ASSERT_TRUE(card->HasUpgradePending());
  PlantCareer(price + 10);
  OpenMenu();
  OpenCards();
  auto at = std::string("CollectionCard") + std::to_string(card->CardNumber() - 1);
  ASSERT_EQ(engine().Find(at)->GetComponent<CardUISlot>()->card, card);
  EXPECT_TRUE(engine().Find(at)->GetComponent<CardUISlot>()->_upgradeIcon->activeSelf());
  Tap(at);
  auto* preview = engine().FindObjectOfType<CardSelectUIPanel>(true);
  ASSERT_TRUE(preview->shown());
  ASSERT_TRUE(preview->_card->_upgradePanel->activeSelf());
  EXPECT_EQ(preview->_card->_upgradePriceText->text(), std::to_string(price));
  Tap("CardUpgrade");
  EXPECT_EQ(card->CurrentLevel(), 2);
  EXPECT_FALSE(card->HasUpgradePending());
  EXPECT_EQ(CoinsManager::currentCoins, 10);
  EXPECT_EQ(PreferenceStore::GetInt("current_coins"), 10);
  EXPECT_NE(PreferenceStore::GetString(card->SaveKey()).find("\"currentLevel\":2"), std::string::npos)
      << PreferenceStore::GetString(card->SaveKey());
  EXPECT_FALSE(preview->_card->_upgradePanel->activeSelf());

  // The next level's upgrade, earned again, is dearer than what is left.
  Tap("CardPreviewClose");
  for (int i = 0; !card->HasUpgradePending() && i < 10; ++i) card->IncreaseProgression();
  Tap(at);
  auto* popUp = engine().Find("CardsPopUpHolder")->GetComponent<CannotBuyUIPopUp>();
  EXPECT_FALSE(popUp->shown());
  Tap("CardUpgrade");
  EXPECT_TRUE(popUp->shown());
  EXPECT_EQ(card->CurrentLevel(), 2);
  EXPECT_TRUE(card->HasUpgradePending());
  EXPECT_EQ(PreferenceStore::GetInt("current_coins"), 10);
}

// Too few coins for a booster: the pop-up, and neither coins nor cards move.
TEST_F(MenuHubTest, ABoosterAboveTheBalanceShowsThePopUpAndOpensNothing) {
  PlantCareer(100);
  OpenMenu();
  OpenCards();
  auto* popUp = engine().Find("CardsPopUpHolder")->GetComponent<CannotBuyUIPopUp>();
  auto* reward = engine().FindObjectOfType<BoosterRewardUIPanel>(true);
  // No booster is within reach: none shows its hint.
  for (int b = 0; b < 5; ++b) EXPECT_FALSE(engine().Find("Booster" + std::to_string(b))->transform().Find("Alert")->Object().activeSelf());
  Tap("BuyBooster0");
  EXPECT_TRUE(popUp->shown());
  EXPECT_FALSE(reward->shown());
  EXPECT_EQ(PreferenceStore::GetInt("current_coins"), 100);
  for (const auto& c : GameAssets::cards()->cards()) EXPECT_FALSE(!c->IsDefaultCard() && c->IsUnlocked()) << c->CardName();
  Tap("CannotBuyOk");
  EXPECT_FALSE(popUp->shown());
}

// The purchase run the kill sweep below starts in a child process (skipped otherwise), over a
// store the sweep planted with 2,000 coins: a shirt bought in the shop, then a booster.
TEST_F(MenuHubTest, PurchaseRunForTheKillSweep) {
  const char* dir = std::getenv("NETKICK_PURCHASE_RUN_DIR");
  if (!dir) GTEST_SKIP() << "run by the kill sweep only";
  engine::Application::SetPersistentDataPath(dir);
  OpenMenu();
  Tap("ShopButton");
  ASSERT_TRUE(engine().StepUntil([&] { return engine().scenes().GetSceneByName("Menu_Shop") != nullptr; }, 5));
  Step(90);
  Tap("ShopItem_shirt_sun_tee");
  Tap("ShopBuy");
  Tap("ShopBack");
  ASSERT_TRUE(engine().StepUntil([&] { return engine().scenes().GetSceneByName("Menu_Shop") == nullptr; }, 5));
  ASSERT_TRUE(Reach("Menu"));
  OpenCards();
  Tap("BuyBooster0");
  ASSERT_EQ(PreferenceStore::GetInt("shirt_sun_tee/purchased"), 1);
  EXPECT_LT(PreferenceStore::GetInt("current_coins"), 2000);
}

namespace purchase_kill {

struct Store {
  int coins = 0, cardProgress = 0;
  bool shirt = false, shirtWorn = false;
};

Store ReadStore(const std::string& dir) {
  Store s;
  EXPECT_TRUE(PreferenceStore::Open(dir + "/" + PreferenceStore::kFileName));
  s.coins = PreferenceStore::GetInt("current_coins");
  // Every draw unlocks a card or adds one point to it (a fresh collection owes no coins).
  for (const auto& card : GameAssets::cards()->cards()) {
    const std::string record = PreferenceStore::GetString(card->SaveKey());
    if (record.find("\"isUnlocked\":true") != std::string::npos && !card->IsDefaultCard()) ++s.cardProgress;
    if (size_t at = record.find("\"currentXp\":"); at != std::string::npos) s.cardProgress += std::atoi(record.c_str() + at + 12);
  }
  s.shirt = PreferenceStore::GetInt("shirt_sun_tee/purchased") == 1;
  s.shirtWorn = PreferenceStore::GetInt("shirt_sun_tee/inUse") == 1;
  PreferenceStore::Close();
  return s;
}

}  // namespace purchase_kill

// The game is killed before every write of the purchase run; after each kill the store holds
// the coins with exactly the goods they paid for: nothing bought, the shirt, or the shirt and
// the booster's cards.
TEST_F(MenuHubTest, AKillAtAnyWriteOfAPurchaseKeepsThePaymentAndTheGoodsOrNeither) {
  const int booster = GameAssets::cards()->Pack("beach_pack")->Price();
  const int cards = GameAssets::cards()->Pack("beach_pack")->Quantity();
  int tee = 0;
  for (const ShopItemData& item : ShopItemData::Catalog())
    if (item.id == "shirt_sun_tee") tee = item.price;
  ASSERT_GT(tee, 0);
  std::vector<std::unique_ptr<netkick::testing::TempDir>> dirs;
  std::set<int> seen;
  bool finished = false;
  // Every third write in the short form (CI), like the career's crash test.
  const long stride = netkick::testing::FullKillSweep() ? 1 : 3;
  const long batch = 4;
  for (long first = 1; !finished && first < 400; first += batch * stride) {
    std::vector<std::future<netkick::testing::ProcessResult>> runs;
    std::vector<std::string> paths;
    for (long killAt = first; killAt < first + batch * stride; killAt += stride) {
      dirs.push_back(std::make_unique<netkick::testing::TempDir>());
      const std::string dir = dirs.back()->path();
      paths.push_back(dir);
      // The planted store, written here in full before the child starts.
      engine::Application::SetPersistentDataPath(dir);
      PlantCareer(2000);
      PreferenceStore::Close();
      runs.push_back(std::async(std::launch::async, [dir, killAt] {
        return netkick::testing::RunProcess(
            {"/proc/self/exe", "--gtest_filter=MenuHubTest.PurchaseRunForTheKillSweep"},
            {"NETKICK_PURCHASE_RUN_DIR=" + dir, "NETKICK_KILL_AT_WRITE=" + std::to_string(killAt), "SDL_AUDIODRIVER=dummy",
             "SDL_VIDEODRIVER=offscreen"});
      }));
    }
    engine::Application::SetPersistentDataPath(dataDir());
    for (size_t i = 0; i < runs.size(); ++i) {
      SCOPED_TRACE(fmt::format("killed before write {}", first + stride * static_cast<long>(i)));
      netkick::testing::ProcessResult run = runs[i].get();
      if (run.exitCode == 0) finished = true;
      purchase_kill::Store s = purchase_kill::ReadStore(paths[i]);
      EXPECT_EQ(s.shirt, s.shirtWorn);
      if (s.coins == 2000) {
        EXPECT_FALSE(s.shirt);
        EXPECT_EQ(s.cardProgress, 0);
      } else if (s.coins == 2000 - tee) {
        EXPECT_TRUE(s.shirt);
        EXPECT_EQ(s.cardProgress, 0);
      } else {
        EXPECT_EQ(s.coins, 2000 - tee - booster);
        EXPECT_TRUE(s.shirt);
        EXPECT_EQ(s.cardProgress, cards);
      }
      seen.insert(s.coins);
    }
    dirs.clear();
  }
  EXPECT_TRUE(finished) << "the purchase run never ran to its end";
  EXPECT_EQ(seen, (std::set<int>{2000, 2000 - tee, 2000 - tee - booster})) << "the sweep missed a stage";
}
