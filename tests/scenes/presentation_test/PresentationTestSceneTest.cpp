#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "game/framework/boot/GameAssets.h"
#include "scenes/presentation_test/PresentationTestDirector.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace netkick::scenes {
void RegisterAllScenes();
}

namespace {

TEST_F(EngineTest, ThePresentationSceneShowsEveryStateInTurn) {
  Screen::Set(1080, 1920);
  GameAssets::LoadAll();
  netkick::scenes::RegisterAllScenes();
  engine().scenes().LoadScene("PresentationTest");
  Step(540);
  auto* brain = engine().FindObjectOfType<CameraBrain>();
  ASSERT_NE(brain, nullptr);
  ASSERT_NE(brain->activeVirtualCamera(), nullptr);
  EXPECT_EQ(brain->activeVirtualCamera()->Object().name(), "gameplay_vcam");
  GameAssets::Unload();
}

}  // namespace
