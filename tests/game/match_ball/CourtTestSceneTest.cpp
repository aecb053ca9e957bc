// The court test scene as a whole: left alone it demonstrates serves; a broken tuning file
// leaves a bare scene and a log line instead of a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "game/match/BallBehaviour.h"
#include "engine/render/TargetGroup.h"
#include "game/match/GlobalManager.h"
#include "game/match/TargetBehaviour.h"
#include "game/presentation/cameras/CameraManager.h"
#include "scenes/match/CourtTestDemo.h"
#include "scenes/match/CourtTestScene.h"
#include "support/EngineFixture.h"

namespace netkick::testing {
namespace {

// Registers the scene's builder but leaves loading to each test, so a test can first wrap the
// builder or point the assets path elsewhere.
class CourtSceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::Set(1080, 1920);
    GlobalManager::paused = false;
    engine::SceneManager::Register("CourtTest", scenes::BuildCourtTestScene);
  }
  void Load() {
    engine().scenes().LoadScene("CourtTest");
    Step(2);
  }
};

TEST_F(CourtSceneTest, LeftAloneItDemonstratesServesUntilTheUserPresses) {
  Load();
  BallBehaviour* ball = BallBehaviour::instance;
  auto* demo = engine::Engine::Current().FindObjectOfType<scenes::CourtTestDemo>();
  ASSERT_TRUE(ball && demo);
  int ends = 0;
  // Kept in a named variable because the same delegate is removed at the end; it captures the
  // local counter by reference, so it must not stay subscribed after the test returns.
  auto count = engine::Delegate<void(BallBehaviour*)>::FromCallable([&](BallBehaviour*) { ++ends; });
  GlobalManager::onBallHitGround += count;
  ASSERT_TRUE(engine().StepUntil([&] { return !ball->IsServing(); }, 3));
  ASSERT_TRUE(engine().StepUntil([&] { return ends == 1; }, 4));
  // The next serve is demonstrated too.
  ASSERT_TRUE(engine().StepUntil([&] { return ends == 2; }, 8));

  // Once the user presses, the scene is theirs.
  auto finger = engine::ScriptedInput::Install();
  finger->Tap(engine::Vector2(540, 300), 0.1f);
  Step(10);
  EXPECT_TRUE(demo->userHere());
  // The second serve has only just ended, so the ball may still be on its way back to the serve.
  // The result is not asserted here; the check after the wait covers it.
  engine().StepUntil([&] { return ball->IsServing(); }, 4);
  // These 240 steps give the demo time to serve again. A ball still serving and a count still at 2
  // show that it did not.
  Step(4 * 60);
  EXPECT_TRUE(ball->IsServing());
  EXPECT_EQ(ends, 2);
  GlobalManager::onBallHitGround -= count;
}

TEST_F(CourtSceneTest, TheGameplayViewFramesBothMarkers) {
  engine::SceneManager::Register("CourtWithCameras", [](engine::Scene& scene) {
    scenes::BuildCourtTestScene(scene);
    auto* group = engine::CreateObject("CameraTargets")->AddComponent<engine::TargetGroup>();
    // The group is created first and assigned inside the builder, so the camera manager already
    // has it when the scene starts stepping.
    engine::CreateObject("CameraManager")->AddComponent<CameraManager>()->_targetGroup = group;
  });
  engine().scenes().LoadScene("CourtWithCameras");
  Step(2);
  auto* group = engine::Engine::Current().FindObjectOfType<engine::TargetGroup>();
  BallBehaviour* ball = BallBehaviour::instance;
  ASSERT_TRUE(group && ball);
  // Index 0 is a valid member, hence the comparison with zero. The test adds no markers itself, so
  // finding them proves the running scene did.
  EXPECT_GE(group->FindMember(&ball->target->transform()), 0);
  EXPECT_GE(group->FindMember(&ball->enemyTarget->transform()), 0);
}

TEST_F(CourtSceneTest, ABrokenTuningFileLeavesABareSceneAndSaysWhy) {
  TempDir assets;
  std::filesystem::create_directories(assets.file("scenes"));
  // Well-formed JSON that holds nothing but the ground size. The temporary stream closes at the
  // end of the statement, so the text is on disk before the scene loads.
  std::ofstream(assets.file("scenes/court.json")) << R"({"court": {"groundSize": [60, 80]}})";
  const std::string real = engine::Application::assetsPath();
  engine::Application::SetAssetsPath(assets.path());
  Load();
  // Restored before the checks, so later tests do not read from the temporary directory.
  engine::Application::SetAssetsPath(real);
  EXPECT_TRUE(engine::Console::HistoryContains("CourtTest not built", engine::LogType::Error));
  EXPECT_TRUE(engine::Console::HistoryContains("court.json", engine::LogType::Error));
  EXPECT_EQ(BallBehaviour::instance, nullptr);
  EXPECT_NE(engine::Camera::main(), nullptr);
  // The bare scene must also keep stepping without a ball.
  Step(10);
}

}  // namespace
}  // namespace netkick::testing
