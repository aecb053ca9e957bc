// The start of the game as a player meets it: the splash, then the title; the analytics switch in
// the options and what it records; and the developer tools, which only debug builds carry.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FirstMatchDriver.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/economy/CoinsManager.h"
#include "game/framework/analytics/AnalyticsController.h"
#include "game/framework/boot/SplashScreenController.h"
#include "game/framework/log/BoundedTextFile.h"
#include "game/match/ScoreController.h"
#include "support/Process.h"
#if NETKICK_DEVELOPER_TOOLS
#include "scenes/debug/DeveloperOverlay.h"
#endif

using engine::PreferenceStore;
using Tarnel::AnalyticsController;

namespace boot_and_tools_test {

class BootFlowTest : public netkick::testing::FirstMatchTest {
 protected:
  // The topmost thing under the middle of the named object is the object or one of its children.
  bool Reachable(const std::string& name) {
    engine::SceneObject* o = engine().Find(name);
    if (!o || !o->activeInHierarchy()) return false;
    engine::UIRaycastHit hit = engine::UISystem::Get()->Raycast(engine::RectTransform::Of(*o)->screenRect().center());
    for (engine::Transform* t = hit ? &hit.graphic->Object().transform() : nullptr; t; t = t->Parent())
      if (&t->Object() == o) return true;
    return false;
  }
  // A tap on the options row's switch.
  void TapSwitch(const std::string& row) {
    engine::SceneObject* o = engine().Find(row);
    ASSERT_TRUE(o) << row;
    engine::Transform* box = o->transform().Find("Switch");
    ASSERT_TRUE(box) << row;
    finger->Tap(engine::RectTransform::Of(box->Object())->screenRect().center());
    Step(30);
  }
  // Events in the local log, by name, in order.
  std::vector<nlohmann::json> LoggedEvents() {
    std::string text;
    Tarnel::BoundedTextFile::ReadAll(Tarnel::AnalyticsEventLog::Path(), text);
    std::vector<nlohmann::json> events;
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
      events.push_back(nlohmann::json::parse(text.substr(at, end - at)));
    return events;
  }
  static bool Has(const std::vector<nlohmann::json>& events, const std::string& name) {
    for (const auto& e : events)
      if (e["event"] == name) return true;
    return false;
  }
};

}  // namespace boot_and_tools_test

using boot_and_tools_test::BootFlowTest;

TEST_F(BootFlowTest, TheSplashShowsTheMarkAndTheVersionThenTheTitleTakesTheStartTap) {
  engine().scenes().LoadScene("Splash");
  Step(1);
  ASSERT_TRUE(engine().Find("SplashCanvas"));
  EXPECT_TRUE(engine().Find("Logo_Curtain"));
  EXPECT_EQ(engine().Find("SplashCanvas")->transform().Find("Version")->Object().GetComponent<engine::Text>()->text(),
            "Version " + engine::Application::version());
  EXPECT_FALSE(engine().Find("StartButton"));  // the title loads under the curtain

  // The start button takes touches within a few frames of the title's arrival, and the curtain goes.
  int frames = 0;
  ASSERT_TRUE(engine().StepUntil([&] { return ++frames, Reachable("StartButton"); }, 2));
  EXPECT_LE(frames, 14);
  EXPECT_EQ(engine().scenes().GetActiveScene().name(), "Loader");
  ASSERT_TRUE(TapButton("StartButton"));
  EXPECT_FALSE(engine().Find("SplashCanvas"));
  // A fresh device goes from the title into its first match.
  EXPECT_TRUE(StepUntil([&] { return engine().scenes().GetActiveScene().name() == "NewMatchScene"; }, 10));
}

TEST_F(BootFlowTest, TheAnalyticsSwitchIsOffUntilTappedAndThenTheCareerIsRecorded) {
  PreferenceStore::SetInt("Loaded", 1);  // past the first match: the title opens the menu
  PreferenceStore::SetInt("current_coins", 500);
  engine().scenes().LoadScene("Splash");
  ASSERT_TRUE(TapButton("StartButton"));
  ASSERT_TRUE(TapButton("OptionsButton"));
  EXPECT_FALSE(AnalyticsController::Enabled());
  TapSwitch("Toggle_analyticsEnabled");
  EXPECT_TRUE(AnalyticsController::Enabled());
  EXPECT_EQ(PreferenceStore::GetInt("analyticsEnabled"), 1);
  ASSERT_TRUE(TapButton("OptionsScreenBack"));

  // A purchase in the shop.
  ASSERT_TRUE(TapButton("ShopButton"));
  ASSERT_TRUE(TapButton("ShopItem_shirt_sun_tee"));
  ASSERT_TRUE(TapButton("ShopBuy"));
  auto events = LoggedEvents();
  ASSERT_TRUE(Has(events, "shop_purchase"));
  EXPECT_EQ(events.back()["params"]["item"], "shirt_sun_tee");
  EXPECT_TRUE(events.back()["params"]["price"].is_number());
  ASSERT_TRUE(TapButton("ShopBack"));

  // A match: its start, and its end (won here through the score keeper).
  ASSERT_TRUE(TapButton("PlayButton"));
  ASSERT_TRUE(StepUntil([&] { return engine().scenes().GetActiveScene().name() == "NewMatchScene"; }, 10));
  ASSERT_TRUE(TapButton("PlayButton"));
  ASSERT_TRUE(StepUntil([&] { return Has(LoggedEvents(), "level_start"); }, 10));
  auto* score = engine().FindObjectOfType<ScoreController>();
  ASSERT_TRUE(score);
  score->Win();
  Step(2);
  events = LoggedEvents();
  ASSERT_TRUE(Has(events, "level_end"));
  EXPECT_TRUE(Has(events, "level_win"));
  for (const auto& e : events)
    if (e["event"] == "level_end") {
      EXPECT_EQ(e["params"]["result"], "win");
    }
}

TEST(DeveloperFlagTest, OnlyABuildWithTheDeveloperToolsTakesTheFlag) {
  netkick::testing::TempDir data;
  auto r = netkick::testing::RunProcess(
      {NETKICK_APP_BINARY, "--headless", "--developer", "--frames", "30", "--data-dir", data.path()});
#if NETKICK_DEVELOPER_TOOLS
  EXPECT_EQ(r.exitCode, 0) << r.output;
#else
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("--developer is refused"), std::string::npos) << r.output;
#endif
}

#if NETKICK_DEVELOPER_TOOLS
TEST_F(BootFlowTest, DebugBuildsOpenThePanelFromTheCornerAndTakeTheCheatKeys) {
  netkick::scenes::InstallDeveloperTools();
  engine().scenes().LoadScene("Splash");
  ASSERT_TRUE(StepUntil([&] { return Reachable("StartButton"); }, 3));
  EXPECT_FALSE(engine().Find("DebugPanel"));  // hidden until the corner button
  ASSERT_TRUE(TapButton("DevButton"));
  ASSERT_TRUE(engine().Find("DebugPanel"));
  EXPECT_EQ(engine().Find("VersionNumber")->GetComponent<engine::Text>()->text(), "v" + engine::Application::version());

  const int before = CoinsManager::currentCoins;
  ASSERT_TRUE(TapButton("DebugAddCoins"));
  EXPECT_EQ(CoinsManager::currentCoins, before + 1000000);
  EXPECT_EQ(engine().Find("Debug01")->GetComponent<engine::Text>()->text().rfind("1:", 0), 0u);
  ASSERT_TRUE(TapButton("DebugTogglePanel"));
  EXPECT_TRUE(engine().Find("FpsPanel"));

  engine::Console::ClearHistory();
  finger->KeyDown(engine::KeyCode::LeftControl);
  finger->KeyPress(engine::KeyCode::R, 0.05f);
  finger->KeyUp(engine::KeyCode::LeftControl, 0.2f);
  Step(20);
  EXPECT_EQ(CoinsManager::currentCoins, before + 1000000 + 15000);
  EXPECT_TRUE(engine::Console::HistoryContains("Cheat: Get Coins", engine::LogType::Log));
  // Without the control key the letter does nothing.
  finger->KeyPress(engine::KeyCode::R);
  Step(5);
  EXPECT_EQ(CoinsManager::currentCoins, before + 1000000 + 15000);
}
#endif
