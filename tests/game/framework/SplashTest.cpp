// The boot sequence: logos in turn, then the held-back load of the starting scene under the curtain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/boot/SplashLogo.h"
#include "game/framework/boot/SplashScreenController.h"
#include "support/EngineFixture.h"

using Tarnel::SplashLogo;
using Tarnel::SplashScreenController;

namespace splash_test {

constexpr float kDt = 0.1f;

class SplashTest : public netkick::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneManager::Register("SplashTestStart", [](engine::Scene&) { engine::CreateObject("StartMarker"); });
    engine::SceneManager::Register("SplashTestOther", [](engine::Scene&) { engine::CreateObject("OtherMarker"); });
    engine::SceneManager::SetBuildOrder({"SplashTestBoot", "SplashTestStart"});
  }
  void TearDown() override {
    engine::SceneManager::SetBuildOrder({});
    EngineTest::TearDown();
  }
  SplashLogo* Logo(float fade, float hold) {
    engine::SceneObject* o = engine::CreateObject("Logo");
    auto* logo = o->AddComponent<SplashLogo>();
    logo->canvas = o->AddComponent<engine::CanvasGroup>();
    logo->fadeDuration = fade;
    logo->duration = hold;
    return logo;
  }
  SplashScreenController* Controller() {
    engine::SceneObject* o = engine::CreateObject("Splash");
    auto* c = o->AddComponent<SplashScreenController>();
    c->mainCanvas = o->AddComponent<engine::CanvasGroup>();
    c->fadeDuration = 0.2f;
    return c;
  }
  bool In(const char* marker) { return engine().Find(marker) != nullptr; }
  // Frames until the starting scene is active, at most `limit`.
  int FramesUntilLoaded(const char* marker, int limit = 200) {
    for (int i = 1; i <= limit; ++i) {
      Step(1, kDt);
      if (In(marker)) return i;
    }
    return -1;
  }
};

}  // namespace splash_test

using splash_test::kDt;
using splash_test::SplashTest;

TEST_F(SplashTest, ALogoFadesInHoldsAtFullViewAndFadesOutToZero) {
  SplashLogo* logo = Logo(0.25f, 0.5f);
  SplashScreenController* c = Controller();
  c->splashLogos = {logo};
  std::vector<float> seen;
  for (int i = 0; i < 16; ++i) {
    Step(1, kDt);
    seen.push_back(logo->canvas->alpha());
  }
  // Fade in by dt / fadeDuration a frame, every step below 1; then held at exactly 1 for the hold's
  // frames; then down to exactly 0.
  size_t i = 0;
  while (i < seen.size() && seen[i] == 0) ++i;
  ASSERT_LT(i, seen.size());
  for (float last = 0; i < seen.size() && seen[i] < 1; ++i) {
    EXPECT_NEAR(seen[i] - last, 0.4f, 1e-4f) << "frame " << i;
    last = seen[i];
  }
  int held = 0;
  for (; i < seen.size() && seen[i] == 1; ++i) ++held;
  EXPECT_GE(held, 5);  // 0.5 s at 0.1 s a frame, and the fade out's first frame
  EXPECT_LE(held, 7);
  for (float last = 1; i < seen.size() && seen[i] > 0; ++i) {
    EXPECT_NEAR(last - seen[i], 0.4f, 1e-4f) << "frame " << i;
    last = seen[i];
  }
  ASSERT_LT(i, seen.size());
  EXPECT_EQ(seen.back(), 0);
  EXPECT_FALSE(In("StartMarker"));  // the load waits for the logos and the margin
}

TEST_F(SplashTest, TheStartingSceneComesByIndexOrByNameAndTheCurtainGoesOnceItIsIn) {
  struct Case {
    int index;
    const char* name;
    const char* marker;
  } cases[] = {{1, "SplashTestOther", "StartMarker"}, {0, "SplashTestOther", "OtherMarker"}, {7, "SplashTestOther", "OtherMarker"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    SplashScreenController* splash = Controller();  // no logos: straight to the loading routine
    splash->startingSceneIndex = c.index;
    splash->startingSceneName = c.name;
    splash->secondsToLoad = 0.3f;
    engine::Ref<engine::SceneObject> curtain(&splash->Object());
    engine::Ref<engine::CanvasGroup> group(splash->mainCanvas);
    const int frames = FramesUntilLoaded(c.marker);
    // One frame, then secondsToLoad + 0.1 s, then the load's frames.
    EXPECT_GE(frames, 1 + 4);
    EXPECT_LE(frames, 1 + 4 + 4);
    ASSERT_TRUE(curtain) << "the curtain outlives the boot scene until it has faded";
    EXPECT_FALSE(group->blocksRaycasts());  // the scene beneath takes touches while it fades
    Step(4, kDt);
    EXPECT_FALSE(curtain);
  }
}
