/*
 * Checks the central hub that owns the game data: it takes a copy of the designer's values,
 * applies the saved sensitivities, keeps itself the only instance across scene loads, and reacts
 * to losses, direct starts and slow unpausing. Tests build a hub with MakeHub() and reach its data
 * through static members. Preferences written before MakeHub() decide whether it behaves as a
 * first or a later run. Static delegates set by a test have to be cleared again, because they
 * outlive it.
 */
#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/match/GameData.h"
#include "game/match/GlobalManager.h"
#include "game/match/UIGameDataConfig.h"
#include "support/EngineFixture.h"

using engine::PreferenceStore;
using netkick::testing::EngineTest;

namespace {
class GlobalManagerTest : public EngineTest {
 protected:
  GlobalManager* MakeHub(float sx = 1.0f, float sy = 1.2f) {
    auto* obj = engine::CreateObject("GlobalManager");
    // Holds back the hub's initialisation until this function returns. The designer data is
    // therefore in place when the hub wakes up and copies it.
    engine::BuildScope scope;
    auto* hub = obj->AddComponent<GlobalManager>();
    hub->designerGameData = std::make_shared<GameData>();
    hub->designerGameData->gravity = -12.0f;
    hub->designerGameData->sensibilityX = sx;
    hub->designerGameData->sensibilityY = sy;
    return hub;
  }
};
}  // namespace

TEST_F(GlobalManagerTest, FirstRunSavesTheDesignerSensitivitiesAndUsesACopy) {
  GlobalManager* hub = MakeHub();
  // The flag that tells a first run from a later one; it is set as part of waking up, with no
  // frame stepped.
  EXPECT_EQ(PreferenceStore::GetInt("saved", 0), 1);
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("sensibilityX", 0), 1.0f);
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("sensibilityY", 0), 1.2f);
  auto data = GlobalManager::GetGameData();
  ASSERT_TRUE(data);
  // A separate object, so changes made by the player do not write into the designer's data.
  EXPECT_NE(data.get(), hub->designerGameData.get());
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -12.0f);
  // Gravity is handed to the physics but not stored, so on a later run it comes from the designer
  // data again.
  EXPECT_FALSE(PreferenceStore::HasKey("gravity"));
}

TEST_F(GlobalManagerTest, LaterRunsReadTheSavedSensitivities) {
  PreferenceStore::SetInt("saved", 1);
  PreferenceStore::SetFloat("sensibilityX", 1.7f);
  MakeHub();
  EXPECT_FLOAT_EQ(GlobalManager::GetGameData()->sensibilityX, 1.7f);
  EXPECT_FLOAT_EQ(GlobalManager::GetGameData()->sensibilityY, 1.2f);  // absent: the designer's
}

TEST_F(GlobalManagerTest, SecondHubDestroysItselfAndTheFirstSurvivesSceneLoads) {
  GlobalManager* first = MakeHub();
  // A Ref turns empty when its object is destroyed, which a plain pointer could not show.
  engine::Ref<GlobalManager> second(MakeHub());
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(GlobalManager::instance, first);
  engine::SceneManager::Register("HubTestScene", [](engine::Scene&) {});
  engine().scenes().LoadScene("HubTestScene");
  Step();
  EXPECT_EQ(GlobalManager::instance, first);
}

// Each axis has its own buttons and stays inside the allowed range: the vertical value used to
// follow the horizontal one and could be pressed below zero, which inverted the drag.
TEST_F(GlobalManagerTest, SensitivityButtonsMoveTheirOwnAxisInsideTheRange) {
  MakeHub(1.0f, 1.0f);
  auto* panel = engine::CreateObject("Config")->AddComponent<UIGameDataConfig>();
  // The panel fills its texts as soon as it is added, before any button is pressed.
  EXPECT_EQ(panel->sensibilityXText, "1");
  panel->DecreaseSensibilityX();
  EXPECT_FLOAT_EQ(GlobalManager::GetGameData()->sensibilityX, 0.9f);
  EXPECT_FLOAT_EQ(GlobalManager::GetGameData()->sensibilityY, 1.0f);
  EXPECT_EQ(panel->sensibilityXText, "0.9");
  panel->IncreaseSensibilityY();
  EXPECT_FLOAT_EQ(GlobalManager::GetGameData()->sensibilityX, 0.9f);
  EXPECT_FLOAT_EQ(GlobalManager::GetGameData()->sensibilityY, 1.1f);
  EXPECT_EQ(panel->sensibilityYText, "1.1");
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("sensibilityY", 0), 1.1f);
  // Steps are 0.1, so from 1.1 the lower end of 0.5 is reached after six presses; the other 24
  // must change nothing. Likewise X needs eleven presses from 0.9 to 2.
  for (int i = 0; i < 30; ++i) panel->DecreaseSensibilityY();
  EXPECT_FLOAT_EQ(GlobalManager::GetGameData()->sensibilityY, GameData::kMinSensitivity);
  for (int i = 0; i < 30; ++i) panel->IncreaseSensibilityX();
  EXPECT_FLOAT_EQ(GlobalManager::GetGameData()->sensibilityX, GameData::kMaxSensitivity);
  EXPECT_EQ(panel->sensibilityXText, "2");
  EXPECT_EQ(panel->sensibilityYText, "0.5");
}

TEST_F(GlobalManagerTest, ASavedSensitivityOutsideTheRangeIsBroughtBackWithAWarning) {
  struct Case {
    float saved, kept;
  };
  // One value below the range, one above and one inside. The last must come through unchanged and
  // without a warning.
  for (Case c : {Case{-0.4f, GameData::kMinSensitivity}, Case{9.0f, GameData::kMaxSensitivity}, Case{1.3f, 1.3f}}) {
    SCOPED_TRACE(c.saved);
    PreferenceStore::SetInt("saved", 1);
    PreferenceStore::SetFloat("sensibilityY", c.saved);
    // With the previous hub still registered, the new one would take itself for a duplicate and
    // not load the saved value.
    GlobalManager::instance = nullptr;
    MakeHub();
    EXPECT_FLOAT_EQ(GlobalManager::GetGameData()->sensibilityY, c.kept);
    EXPECT_EQ(engine::Console::HistoryContains("'sensibilityY'", engine::LogType::Warning), c.saved != c.kept);
    // Otherwise the warning from this case would still be found when the next one is checked.
    engine::Console::ClearHistory();
  }
}

TEST_F(GlobalManagerTest, EveryThirdLossOpensTheLoseShopViewAfterThreeSeconds) {
  GlobalManager* hub = MakeHub();
  hub->loseCountToShowAd = 3;
  int shown = 0;
  float delay = 0;
  // The lambda refers to locals of this test, so the static delegate is emptied again at the end.
  GlobalManager::showLoseShopView = engine::Delegate<void(float)>::FromCallable([&](float d) {
    ++shown;
    delay = d;
  });
  for (int i = 0; i < 2; ++i) GlobalManager::onPlayerLose.Invoke();
  EXPECT_EQ(shown, 0);
  GlobalManager::onPlayerLose.Invoke();
  EXPECT_EQ(shown, 1);
  EXPECT_FLOAT_EQ(delay, 3.0f);
  // The count starts over once the view has opened, so three further losses, not one, open it
  // again.
  EXPECT_EQ(hub->loseCount, 0);
  for (int i = 0; i < 3; ++i) GlobalManager::onPlayerLose.Invoke();
  EXPECT_EQ(shown, 2);
  GlobalManager::showLoseShopView = {};
}

TEST_F(GlobalManagerTest, StartGameDirectlyMarksTheFirstLoadAndUnpauseSlowWaitsRealTime) {
  GlobalManager* hub = MakeHub();
  EXPECT_FALSE(hub->firstLoadFinished);
  int started = 0;
  GlobalManager::startMatchScene = engine::Delegate<void(MatchConfig*)>::FromCallable([&](MatchConfig*) { ++started; });
  hub->StartGameDirectly();
  // Cleared right after the call because the lambda refers to the local counter.
  GlobalManager::startMatchScene = {};
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(hub->firstLoadFinished);
  EXPECT_EQ(PreferenceStore::GetInt("Loaded", 0), 1);

  // At scale 0 game time stands still, so a wait measured in game time would never finish.
  engine::Time::SetTimeScale(0);
  hub->UnpauseSlow();
  Step(44);  // 0.73 s of real time
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  // 46 frames are about 0.77 s, so the wait ends between 0.73 s and 0.77 s of real time.
  Step(2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}
