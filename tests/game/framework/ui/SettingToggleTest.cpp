/*
 * Checks how an on/off setting travels between the preference store, the toggle on screen and
 * listeners. The first test covers reading a stored value, the second a whole row: it loads the
 * saved choice at start, then stores and announces a change made on the toggle.
 */
#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/framework/ui/SettingToggle.h"
#include "support/EngineFixture.h"

using engine::PreferenceStore;
using netkick::testing::EngineTest;

namespace {
class SettingToggleTest : public EngineTest {};
}  // namespace

TEST_F(SettingToggleTest, AChoiceIsReadWithItsDefaultUntilSavedAndABrokenOneFallsBack) {
  struct Case {
    bool saved;
    int value;
    bool fallback, expected, warned;
  };
  // Unsaved keys take the fallback, 0 and 1 are read as stored, and 7 is neither, so it gives the
  // fallback and a warning.
  for (Case c : {Case{false, 0, true, true, false}, Case{false, 0, false, false, false}, Case{true, 1, false, true, false},
                 Case{true, 0, true, false, false}, Case{true, 7, true, true, true}}) {
    SCOPED_TRACE(c.value);
    engine::Console::ClearHistory();
    PreferenceStore::DeleteKey("AssistOn");
    if (c.saved) PreferenceStore::SetInt("AssistOn", c.value);
    EXPECT_EQ(SettingToggle::IsOn("AssistOn", c.fallback), c.expected);
    EXPECT_EQ(engine::Console::HistoryContains("'AssistOn' is 7", engine::LogType::Warning), c.warned);
  }
}

TEST_F(SettingToggleTest, TheRowShowsTheSavedChoiceAndSavesAndAnnouncesEveryChange) {
  PreferenceStore::SetInt("QualityHigh", 1);
  auto* rect = engine::RectTransform::Create("Switch");
  auto* toggle = rect->Object().AddComponent<engine::Toggle>();
  auto* row = rect->Object().AddComponent<SettingToggle>();
  row->key = "QualityHigh";
  row->toggle = toggle;
  std::string heardKey;
  bool heard = true;
  // Kept in a variable because the same delegate is needed to unsubscribe. The event is static and
  // the lambda refers to locals, so it must be removed before the test ends.
  auto listener = engine::Delegate<void(const std::string&, bool)>::FromCallable([&](const std::string& k, bool on) {
    heardKey = k;
    heard = on;
  });
  SettingToggle::onChanged += listener;
  // The row takes over the saved choice when it starts, which needs a frame.
  Step();
  EXPECT_TRUE(toggle->isOn());
  toggle->SetIsOn(false);
  SettingToggle::onChanged -= listener;
  EXPECT_EQ(PreferenceStore::GetInt("QualityHigh"), 0);
  EXPECT_EQ(heardKey, "QualityHigh");
  EXPECT_FALSE(heard);
}
