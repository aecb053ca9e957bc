/*
 * Walks from the title screen to the menu, a match and the sub menus by tapping buttons or calling
 * the loader, then checks which scenes are open and what they show. Values put in PreferenceStore
 * before a scene loads decide the route, so they have to be set first. Loading takes frames, so a
 * test steps until the wanted scene is there rather than expecting it at once.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/localization/LocalizationController.h"
#include "scenes/GameAssets.h"
#include "support/EngineFixture.h"
#include "game/framework/text/GenericText.h"
#include "game/progression/LoadingUIView.h"
#include "game/progression/MenuManager.h"
#include "game/progression/SceneLoader.h"
#include "game/progression/TournamentsConfig.h"
#include "support/TapFixture.h"

using engine::PreferenceStore;

namespace {

class TitleAndMenuTest : public netkick::testing::TapTest {
 protected:
  // Steps until the scene is loaded and the curtain has opened over it.
  bool Reach(const std::string& scene, float seconds = 6) { return SceneOpened(scene, seconds); }
  // A finger's tap on the button's middle, as a player would press it.
  void Tap(const std::string& objectName) {
    engine::SceneObject* o = engine().Find(objectName);
    // A failed assertion leaves only this helper, not the test that called it; the test goes on
    // and usually fails at its next wait.
    ASSERT_TRUE(o) << objectName;
    finger->Tap(engine::RectTransform::Of(*o)->screenRect().center());
    // The scripted finger needs frames to play out the press and the release.
    Step(8);
  }
};

}  // namespace

TEST_F(TitleAndMenuTest, AFirstRunGoesFromTheTitleStraightIntoTheTutorialMatch) {
  engine().scenes().LoadScene("Loader");
  Step(2);
  Tap("StartButton");
  ASSERT_TRUE(Reach("NewMatchScene"));
  ASSERT_TRUE(LevelManager::Career().currentMatch);
  EXPECT_TRUE(LevelManager::Career().currentMatch->isTutorial);
  // This is the flag the later tests set by hand to get the menu instead of the tutorial.
  EXPECT_EQ(PreferenceStore::GetInt("Loaded"), 1);
}

TEST_F(TitleAndMenuTest, LaterRunsOpenTheMenuOnTheSavedMatchAndItsPlayButtonStartsIt) {
  PreferenceStore::SetInt("Loaded", 1);
  PreferenceStore::SetInt("lastUnlockedMatch", 5);
  // Tournament ids count from zero: 1 is the second tournament, which decides the cup's name, the
  // single active background at index 1 and the court opened below.
  PreferenceStore::SetInt("tournamentId", 1);
  PreferenceStore::SetInt("matchId", 1);
  engine().scenes().LoadScene("Loader");
  Step(2);
  Tap("StartButton");
  ASSERT_TRUE(Reach("Menu"));
  auto* menu = engine().FindObjectOfType<MenuManager>();
  ASSERT_TRUE(menu);
  EXPECT_EQ(LevelManager::Career().currentMatch->matchNumber, 5);
  // Capitalising a name already in capitals changes nothing, so the text equals its own capitals
  // only if it was shown that way. An empty text would pass too, hence the next check.
  EXPECT_EQ(menu->_enemyName->GetText(), MenuManager::UpperCase(menu->_enemyName->GetText()));
  EXPECT_FALSE(menu->_enemyName->GetText().empty());
  EXPECT_EQ(menu->_matchType->GetText(), "Quarter Final");
  EXPECT_EQ(menu->_tournamentName->GetText(), "Coconut Cup");
  for (size_t i = 0; i < menu->_backgroundScenary.size(); ++i) EXPECT_EQ(menu->_backgroundScenary[i]->activeSelf(), i == 1);
  Tap("PlayButton");
  EXPECT_TRUE(Reach("Normal"));  // the second tournament's court
}

TEST_F(TitleAndMenuTest, TheSubMenusSwapWithoutClosingTheMenu) {
  // Empty builders are enough for the sub menus, as only the set of loaded scenes matters here.
  for (const char* name : {"Menu_Customize", "Menu_Shop"}) engine::SceneManager::Register(name, [](engine::Scene&) {});
  PreferenceStore::SetInt("Loaded", 1);
  engine().scenes().LoadScene("Menu");
  ASSERT_TRUE(engine().StepUntil([&] { return engine().scenes().GetActiveScene().name() == "Menu"; }, 2));
  SceneLoader loader;
  loader.LoadCustomizeScene();
  ASSERT_TRUE(engine().StepUntil([&] { return engine().scenes().GetSceneByName("Menu_Customize"); }, 3));
  int curtainEvents = 0;
  // The delegate is kept in a variable because the same one has to be removed again. The event is
  // static and the callback refers to a local counter, so leaving it attached would let a later
  // load write to a dead variable.
  auto count = engine::Delegate<void()>::FromCallable([&] { ++curtainEvents; });
  GlobalManager::OnStartLoadingScene += count;
  loader.LoadShopFromCustomize();
  // The result is not asserted: if the wait runs out, the three scene checks below tell which half
  // of the swap did not happen.
  engine().StepUntil([&] { return engine().scenes().GetSceneByName("Menu_Shop") && !engine().scenes().GetSceneByName("Menu_Customize"); }, 3);
  GlobalManager::OnStartLoadingScene -= count;
  EXPECT_TRUE(engine().scenes().GetSceneByName("Menu"));
  EXPECT_TRUE(engine().scenes().GetSceneByName("Menu_Shop"));
  EXPECT_FALSE(engine().scenes().GetSceneByName("Menu_Customize"));
  EXPECT_EQ(curtainEvents, 1);  // the shop's load; the customisation screen goes quietly
}

TEST(MenuManagerText, NamesAreShownInCapitalsAccentsIncluded) {
  EXPECT_EQ(MenuManager::UpperCase("Tiago Brandão"), "TIAGO BRANDÃO");
  // Capitals in this range lie 0x20 below their small letters, as é (U+00E9) and É (U+00C9). Two
  // characters are exceptions: ÷ is no letter and the same shift would make it ×, and the capital
  // of ÿ lies outside the range, so both stay as they are.
  EXPECT_EQ(MenuManager::UpperCase("Vini Aragão ÿ é ç ÷"), "VINI ARAGÃO ÿ É Ç ÷");
}

// A store that cannot be written is told on the title, in the player's language.
TEST_F(TitleAndMenuTest, TheTitleSaysWhenProgressCannotBeSaved) {
  netkick::testing::TempDir dir;
  // An ordinary file takes the name that the store's path uses as a folder, so nothing can be
  // created beneath it and opening the store has to fail.
  std::fclose(std::fopen(dir.file("blocker").c_str(), "w"));
  struct Case {
    int locale;
    const char* starts;
  } cases[] = {{0, "Progress cannot be saved"}, {1, "O progresso não pode ser salvo"}, {2, "El progreso no se puede guardar"}};
  for (const Case& c : cases) {
    ASSERT_FALSE(PreferenceStore::Open(dir.file("blocker/preferences.db")));  // kept in memory only
    engine().scenes().LoadScene("Loader");
    Step(2);
    // The language changes only after the title has been built once, so the second load is the one
    // whose warning is read.
    LocalizationController::ChangeSelectedLanguage(c.locale);
    engine().scenes().LoadScene("Loader");  // the title as the next start shows it
    Step(2);
    engine::SceneObject* warning = engine().Find("SaveWarning");
    ASSERT_TRUE(warning) << c.locale;
    auto* text = warning->GetComponent<engine::Text>();
    ASSERT_TRUE(text);
    // Searching backwards from position 0 can match only at the very start, so the result is 0
    // exactly when the text begins with the expected words.
    EXPECT_EQ(text->text().rfind(c.starts, 0), 0u) << text->text();
  }
  // Closing ends the failed store, so the next title has nothing to warn about.
  PreferenceStore::Close();
  engine().scenes().LoadScene("Loader");
  Step(2);
  EXPECT_FALSE(engine().Find("SaveWarning")) << "a store that saves says nothing";
}

// Over a match (the versus screen's customise button) the customisation scene's back button
// closes only that scene: the match stays.
TEST_F(TitleAndMenuTest, TheCustomisationSceneOverAMatchClosesAloneOnBack) {
  // One named object is enough to tell later whether the scene below kept its contents.
  engine::SceneManager::Register("MatchStandIn", [](engine::Scene&) { engine::CreateObject("Court"); });
  PreferenceStore::SetInt("Loaded", 1);
  engine().scenes().LoadScene("MatchStandIn");
  Step(2);
  // Additive loading leaves the match scene open underneath and still the active one, which is the
  // situation the back button has to respect.
  engine().scenes().LoadScene("Menu_Customize", engine::LoadSceneMode::Additive);
  ASSERT_TRUE(engine().StepUntil([&] { return engine().Find("CustomizeBack") != nullptr; }, 2));
  Step(30);
  Tap("CustomizeBack");
  ASSERT_TRUE(engine().StepUntil([&] { return !engine().scenes().GetSceneByName("Menu_Customize"); }, 3));
  EXPECT_EQ(engine().scenes().GetActiveScene().name(), "MatchStandIn");
  EXPECT_TRUE(engine().Find("Court"));
}
