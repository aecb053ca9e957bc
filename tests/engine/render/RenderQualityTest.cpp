// The quality level: saved when set, read back at the next start, chosen from frame times when
// nothing is saved, and a broken saved value chosen again instead of trusted.
#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderQuality.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace {

class RenderQualityTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RenderQuality::Reset();
  }
  void TearDown() override {
    RenderQuality::Reset();
    EngineTest::TearDown();
  }
  // Frames enough for one measurement, each taking `ms`.
  static void Frames(float ms, int n = 120) {
    for (int i = 0; i < n; ++i) RenderQuality::ReportFrame(ms);
  }
};

TEST_F(RenderQualityTest, SetLevelIsSavedAndLoadedAgain) {
  EXPECT_FALSE(RenderQuality::LoadSaved());
  RenderQuality::Set(QualityLevel::Low);
  EXPECT_EQ(PreferenceStore::GetInt(RenderQuality::kPreferenceKey, -1), 0);
  RenderQuality::Reset();
  EXPECT_EQ(RenderQuality::level(), QualityLevel::High);
  EXPECT_TRUE(RenderQuality::LoadSaved());
  EXPECT_EQ(RenderQuality::level(), QualityLevel::Low);
  EXPECT_FLOAT_EQ(RenderQuality::settings().resolutionScale, 0.5f);
  EXPECT_EQ(RenderQuality::settings().msaaSamples, 0);
}

TEST_F(RenderQualityTest, AutomaticStepsDownUntilFramesFitTheBudget) {
  struct Case {
    float highMs, mediumMs;
    QualityLevel chosen;
  };
  const Case cases[] = {
      {10, 10, QualityLevel::High},   // fits at once
      {30, 15, QualityLevel::Medium},  // fits one level down
      {60, 40, QualityLevel::Low},     // the lowest level is kept however slow
  };
  for (const Case& c : cases) {
    RenderQuality::Reset();
    PreferenceStore::DeleteKey(RenderQuality::kPreferenceKey);
    RenderQuality::EnableAutomatic(20);
    ASSERT_TRUE(RenderQuality::automaticPending());
    Frames(c.highMs);
    if (RenderQuality::automaticPending()) Frames(c.mediumMs);
    if (RenderQuality::automaticPending()) Frames(c.mediumMs);
    EXPECT_FALSE(RenderQuality::automaticPending());
    EXPECT_EQ(RenderQuality::level(), c.chosen) << c.highMs << " / " << c.mediumMs;
    EXPECT_EQ(PreferenceStore::GetInt(RenderQuality::kPreferenceKey, -1), static_cast<int>(c.chosen));
  }
  // Once saved, the next start takes the saved level without measuring.
  RenderQuality::Reset();
  RenderQuality::EnableAutomatic(20);
  EXPECT_FALSE(RenderQuality::automaticPending());
  EXPECT_EQ(RenderQuality::level(), QualityLevel::Low);
}

// A level the game chose keeps being timed, this run and the next: slow frames (a heavier court,
// the multisampling it was first timed without) step it down and save that, never up; a level
// the player sets is left alone.
TEST_F(RenderQualityTest, AChosenLevelStepsDownWhenItsFramesGrowSlow) {
  PreferenceStore::DeleteKey(RenderQuality::kPreferenceKey);
  RenderQuality::EnableAutomatic(20);
  EXPECT_EQ(RenderQuality::windowSamples(), 0);
  Frames(10);
  ASSERT_EQ(RenderQuality::level(), QualityLevel::High);
  EXPECT_TRUE(RenderQuality::watching());
  Frames(10);  // fits: kept
  EXPECT_EQ(RenderQuality::level(), QualityLevel::High);

  RenderQuality::Reset();  // the next start, now with multisampling
  RenderQuality::EnableAutomatic(20);
  EXPECT_FALSE(RenderQuality::automaticPending());
  EXPECT_EQ(RenderQuality::windowSamples(), 4);
  Frames(30);
  EXPECT_EQ(RenderQuality::level(), QualityLevel::Medium);
  EXPECT_EQ(PreferenceStore::GetInt(RenderQuality::kPreferenceKey, -1), 1);
  Frames(5);  // fast again: never back up
  EXPECT_EQ(RenderQuality::level(), QualityLevel::Medium);
  Frames(30);
  EXPECT_EQ(RenderQuality::level(), QualityLevel::Low);
  EXPECT_FALSE(RenderQuality::watching());  // nothing lower to go to

  RenderQuality::Set(QualityLevel::High);  // the player's choice
  RenderQuality::Reset();
  RenderQuality::EnableAutomatic(20);
  EXPECT_FALSE(RenderQuality::watching());
  Frames(30);
  EXPECT_EQ(RenderQuality::level(), QualityLevel::High);
}

TEST_F(RenderQualityTest, BrokenSavedLevelIsChosenAgain) {
  PreferenceStore::SetInt(RenderQuality::kPreferenceKey, 9);
  Console::ClearHistory();
  RenderQuality::EnableAutomatic(20);
  EXPECT_TRUE(RenderQuality::automaticPending());
  EXPECT_TRUE(Console::HistoryContains("not one of 0, 1, 2", LogType::Warning));
}

}  // namespace
