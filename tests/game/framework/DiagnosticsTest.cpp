// The developer readouts and helpers that every build carries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/debug/DebugSceneObject.h"
#include "game/framework/debug/FPSDisplay.h"
#include "game/framework/debug/MemoryUsageTracker.h"
#include "game/framework/debug/ScreenshotHandler.h"
#include "support/EngineFixture.h"

using netkick::testing::EngineTest;

namespace diagnostics_test {
class DiagnosticsTest : public EngineTest {};
}  // namespace diagnostics_test
using diagnostics_test::DiagnosticsTest;

TEST(ScreenshotNameTest, DayMonthYearThenTheTimeToTheMillisecondWithoutLeadingZeros) {
  // The time is given as day, month, year, hour, minute, second and millisecond. The first row
  // would read 05.03 if the parts were padded, and the last shows that a zero is written as a
  // single 0.
  struct Case {
    ScreenshotHandler::LocalTime when;
    const char* expected;
  } cases[] = {
      {{5, 3, 2026, 7, 4, 9, 12}, "/data/Screenshots/Screenshot-5.3.2026-7.4.9.12.png"},
      {{31, 12, 2025, 23, 59, 59, 999}, "/data/Screenshots/Screenshot-31.12.2025-23.59.59.999.png"},
      {{1, 1, 2027, 0, 0, 0, 0}, "/data/Screenshots/Screenshot-1.1.2027-0.0.0.0.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(ScreenshotHandler::FileName("/data", c.when), c.expected);
}

TEST(FrameRateSummaryTest, MeanSlowestTenthAndSlowestHundredth) {
  // 99 frames of 10 ms and one of 100 ms: the slowest tenth is that frame and nine of 10 ms.
  std::vector<float> frames(99, 0.01f);
  frames.push_back(0.1f);
  FPSDisplay::Summary s = FPSDisplay::Summarise(frames);
  // Frames divided by total time: 100 / 1.09 s is about 91.7. Averaging the rate of each frame
  // would give 99.1 and hide the slow one.
  EXPECT_NEAR(s.average, 100 / (0.99f + 0.1f), 1e-2f);
  // Ten frames take 0.1 + 0.09 = 0.19 s, about 52.6 a second. The slowest hundredth is the single
  // 0.1 s frame, which gives 10.
  EXPECT_NEAR(s.tenPercent, 10 / (0.1f + 9 * 0.01f), 1e-2f);
  EXPECT_NEAR(s.onePercent, 10, 1e-3f);
  // One decimal, with a leading zero below ten: 9.96 rounds up to 10.0 and 5.04 becomes 05.0, so
  // the width stays the same.
  EXPECT_EQ(FPSDisplay::Format(9.96f), "10.0");
  EXPECT_EQ(FPSDisplay::Format(5.04f), "05.0");
  // This class of the same name takes a frame time in seconds, not a rate: 1 / 0.0165 is 60.6,
  // shown as 61.
  EXPECT_EQ(Tarnel::Utilities::FPSDisplay::Format(0.0165f), "16.5 ms (61 fps)");
  // No frames means no total time to divide by; the answer must be 0.
  EXPECT_EQ(FPSDisplay::Summarise({}).average, 0);
}

TEST_F(DiagnosticsTest, TheFrameTimeListStaysBoundedOverALongSession) {
  auto* fps = engine::CreateObject("Fps")->AddComponent<FPSDisplay>();
  // Runs 500 frames past the limit, so the list has to drop entries, and must then hold exactly
  // the limit.
  Step(FPSDisplay::kKeptFrames + 500, 0.01f);
  EXPECT_EQ(fps->frameTimes().size(), FPSDisplay::kKeptFrames);
}

TEST_F(DiagnosticsTest, PathsMemoryLinesAndTheDestroyedObjectLine) {
  engine::SceneObject* root = engine::CreateObject("Root");
  engine::SceneObject* child = engine::CreateObject("Child", &root->transform());
  engine::SceneObject* leaf = engine::CreateObject("Leaf", &child->transform());
  EXPECT_EQ(DebugSceneObject::SceneObjectPath(*leaf), "/Root/Child/Leaf");
  EXPECT_EQ(DebugSceneObject::SceneObjectPath(*root), "/Root");

  // One byte short of 4 MB still reads 3MB: the size is cut to whole megabytes, not rounded.
  EXPECT_EQ(MemoryUsageTracker::Line(3 * 1048576 + 1048575), "Memory Usage: 3MB");
  engine::CreateObject("Memory")->AddComponent<MemoryUsageTracker>();
  // 70 frames are about 1.17 s, enough for the tracker to write a line.
  Step(70, 1.0f / 60);
  EXPECT_TRUE(engine::Console::HistoryContains("Info: Memory Usage: ", engine::LogType::Log));

  // Added before Destroy, since the component writes its line when its own object goes.
  leaf->AddComponent<DebugDestroySceneObject>();
  engine::Destroy(leaf);
  Step();
  EXPECT_TRUE(engine::Console::HistoryContains("Error: Objeto: Leaf Foi destruido", engine::LogType::Error));
}
