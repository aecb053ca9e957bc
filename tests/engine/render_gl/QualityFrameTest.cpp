// The low quality level draws the 3D scene at half the resolution and scales it up under the
// full-resolution UI: the same court as at high quality, and the GL layer counts its calls.
#include <gtest/gtest.h>

#include <cmath>

#include "GlFixture.h"
#include "engine/core/Console.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"
#include "scenes/SceneRegistry.h"

using namespace engine;
using netkick::testing::Brightness;

namespace {

class QualityFrameTest : public netkick::testing::GlTest {
 protected:
  void TearDown() override {
    RenderQuality::Reset();
    GlTest::TearDown();
  }
};

TEST_F(QualityFrameTest, LowQualityDrawsTheSameCourtScaledUp) {
  Open(360, 640);
  netkick::scenes::RegisterAllScenes();
  engine().scenes().LoadScene("Showcase");
  Step(30);
  ASSERT_FALSE(Console::HistoryContains("", LogType::Error));
  Bitmap high = Grab();
  const FrameStats& stats = RenderSystem::Get()->lastFrameStats();
  EXPECT_GT(stats.apiDraws, 0);
  EXPECT_GT(stats.apiCalls, stats.apiDraws);

  RenderQuality::Set(QualityLevel::Low);
  Step();
  ASSERT_FALSE(Console::HistoryContains("", LogType::Error));
  Bitmap low = Grab();
  ASSERT_EQ(low.width, high.width);
  ASSERT_EQ(low.height, high.height);
  // Blurrier, not another picture: rows of the frame keep their brightness.
  int rowsAlike = 0, rows = 0;
  for (int y = 0; y < high.height; y += 16, ++rows) {
    float a = 0, b = 0;
    for (int x = 0; x < high.width; ++x) {
      a += Brightness(high.At(x, y));
      b += Brightness(low.At(x, y));
    }
    if (std::abs(a - b) / static_cast<float>(high.width) < 0.08f) ++rowsAlike;
  }
  EXPECT_GT(rowsAlike, rows * 8 / 10) << rowsAlike << " of " << rows;
}

}  // namespace
