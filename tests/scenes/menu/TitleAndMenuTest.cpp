#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "scenes/GameAssets.h"
#include "game/framework/text/GenericText.h"
#include "game/progression/LoadingUIView.h"
#include "game/progression/MenuManager.h"
#include "game/progression/SceneLoader.h"
#include "game/progression/TournamentsConfig.h"
#include "support/GameFixture.h"

using engine::PreferenceStore;

namespace {

class TitleAndMenuTest : public netkick::testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    finger = engine::ScriptedInput::Install();
  }
  void TearDown() override {
    finger.reset();
    GameTest::TearDown();
  }
  // Steps until the scene is loaded and the curtain has opened over it.
  bool Reach(const std::string& scene, float seconds = 6) {
    return engine().StepUntil(
        [&] {
          return engine().scenes().GetActiveScene().name() == scene && LoadingUIView::instance &&
                 !LoadingUIView::instance->curtainClosed();
        },
        seconds);
  }
  // A finger's tap on the button's middle, as a player would press it.
  void Tap(const std::string& objectName) {
    engine::SceneObject* o = engine().Find(objectName);
    ASSERT_TRUE(o) << objectName;
    finger->Tap(engine::RectTransform::Of(*o)->screenRect().center());
    Step(8);
  }
  std::shared_ptr<engine::ScriptedInput> finger;
};

}  // namespace

TEST_F(TitleAndMenuTest, AFirstRunGoesFromTheTitleStraightIntoTheTutorialMatch) {
  engine().scenes().LoadScene("Loader");
  Step(2);
  Tap("StartButton");
  ASSERT_TRUE(Reach("NewMatchScene"));
  ASSERT_TRUE(LevelManager::Career().currentMatch);
  EXPECT_TRUE(LevelManager::Career().currentMatch->isTutorial);
  EXPECT_EQ(PreferenceStore::GetInt("Loaded"), 1);
}

TEST_F(TitleAndMenuTest, LaterRunsOpenTheMenuOnTheSavedMatchAndItsPlayButtonStartsIt) {
  PreferenceStore::SetInt("Loaded", 1);
  PreferenceStore::SetInt("lastUnlockedMatch", 5);
  PreferenceStore::SetInt("tournamentId", 1);
  PreferenceStore::SetInt("matchId", 1);
  engine().scenes().LoadScene("Loader");
  Step(2);
  Tap("StartButton");
  ASSERT_TRUE(Reach("Menu"));
  auto* menu = engine().FindObjectOfType<MenuManager>();
  ASSERT_TRUE(menu);
  EXPECT_EQ(LevelManager::Career().currentMatch->matchNumber, 5);
  EXPECT_EQ(menu->_enemyName->GetText(), MenuManager::UpperCase(menu->_enemyName->GetText()));
  EXPECT_FALSE(menu->_enemyName->GetText().empty());
  EXPECT_EQ(menu->_matchType->GetText(), "Quarter Final");
  EXPECT_EQ(menu->_tournamentName->GetText(), "Coconut Cup");
  for (size_t i = 0; i < menu->_backgroundScenary.size(); ++i) EXPECT_EQ(menu->_backgroundScenary[i]->activeSelf(), i == 1);
  Tap("PlayButton");
  EXPECT_TRUE(Reach("Normal"));  // the second tournament's court
}

TEST_F(TitleAndMenuTest, TheSubMenusSwapWithoutClosingTheMenu) {
  for (const char* name : {"Menu_Customize", "Menu_Shop"}) engine::SceneManager::Register(name, [](engine::Scene&) {});
  PreferenceStore::SetInt("Loaded", 1);
  engine().scenes().LoadScene("Menu");
  ASSERT_TRUE(engine().StepUntil([&] { return engine().scenes().GetActiveScene().name() == "Menu"; }, 2));
  SceneLoader loader;
  loader.LoadCustomizeScene();
  ASSERT_TRUE(engine().StepUntil([&] { return engine().scenes().GetSceneByName("Menu_Customize"); }, 3));
  int curtainEvents = 0;
  auto count = engine::Delegate<void()>::FromCallable([&] { ++curtainEvents; });
  GlobalManager::OnStartLoadingScene += count;
  loader.LoadShopFromCustomize();
  engine().StepUntil([&] { return engine().scenes().GetSceneByName("Menu_Shop") && !engine().scenes().GetSceneByName("Menu_Customize"); }, 3);
  GlobalManager::OnStartLoadingScene -= count;
  EXPECT_TRUE(engine().scenes().GetSceneByName("Menu"));
  EXPECT_TRUE(engine().scenes().GetSceneByName("Menu_Shop"));
  EXPECT_FALSE(engine().scenes().GetSceneByName("Menu_Customize"));
  EXPECT_EQ(curtainEvents, 1);  // the shop's load; the customisation screen goes quietly
}

TEST(MenuManagerText, NamesAreShownInCapitalsAccentsIncluded) {
  EXPECT_EQ(MenuManager::UpperCase("Tiago Brandão"), "TIAGO BRANDÃO");
  EXPECT_EQ(MenuManager::UpperCase("Vini Aragão ÿ é ç ÷"), "VINI ARAGÃO ÿ É Ç ÷");
}

// Over a match (the versus screen's customise button) the customisation scene's back button
// closes only that scene: the match stays.
TEST_F(TitleAndMenuTest, TheCustomisationSceneOverAMatchClosesAloneOnBack) {
  engine::SceneManager::Register("MatchStandIn", [](engine::Scene&) { engine::CreateObject("Court"); });
  PreferenceStore::SetInt("Loaded", 1);
  engine().scenes().LoadScene("MatchStandIn");
  Step(2);
  engine().scenes().LoadScene("Menu_Customize", engine::LoadSceneMode::Additive);
  ASSERT_TRUE(engine().StepUntil([&] { return engine().Find("CustomizeBack") != nullptr; }, 2));
  Step(30);
  Tap("CustomizeBack");
  ASSERT_TRUE(engine().StepUntil([&] { return !engine().scenes().GetSceneByName("Menu_Customize"); }, 3));
  EXPECT_EQ(engine().scenes().GetActiveScene().name(), "MatchStandIn");
  EXPECT_TRUE(engine().Find("Court"));
}
