/*
 * Loads each court scene and compares the objects found in it with the variant data read
 * separately under the same name, then repeats loading from an assets folder whose court
 * description is broken. The console history and the assets path are shared by everything that
 * runs, so the history is cleared before each court and the path is put back before the broken
 * case is judged.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/match/BallBehaviour.h"
#include "game/match/ScoreController.h"
#include "game/progression/Scenes.h"
#include "scenes/match/MatchSceneVariant.h"
#include "support/GameFixture.h"
#include "support/Process.h"


namespace {
using MatchSceneVariantTest = netkick::testing::GameTest;
}  // namespace

TEST_F(MatchSceneVariantTest, EveryCourtVariantBuildsItsOwnCourt) {
  std::set<std::string> looks;
  for (Scenes s : AllScenes()) {
    const std::string name = SceneName(s);
    SCOPED_TRACE(name);
    netkick::scenes::MatchSceneVariant v = netkick::scenes::MatchSceneVariant::Load(name);
    // A court's look is reduced to one string: texture number, stadium or beach, night or day, and
    // the red of the surface. Texture 2 in a floodlit stadium with red 0.5 gives "2SN0.500000".
    // Equal strings collapse in the set, so two courts alike would leave fewer than 12.
    looks.insert(std::to_string(static_cast<int>(v.surface.texture)) + (v.stadium ? "S" : "B") +
                 (v.lighting.floodlights ? "N" : "D") + std::to_string(v.surface.color.r));
    // Without this, an error logged by an earlier court would fail the current one.
    engine::Console::ClearHistory();
    engine().scenes().LoadScene(name);
    Step(2);
    ASSERT_EQ(engine().scenes().GetActiveScene().name(), name);
    EXPECT_FALSE(engine::Console::HistoryContains("not built", engine::LogType::Error));
    EXPECT_TRUE(BallBehaviour::instance);
    EXPECT_TRUE(engine().FindObjectOfType<ScoreController>());
    EXPECT_EQ(engine().Find("Stadium") != nullptr, v.stadium);
    EXPECT_EQ(engine().Find("Beach") != nullptr, !v.stadium);
    EXPECT_EQ(engine().Find("Floodlights") != nullptr, v.lighting.floodlights);
    const engine::Environment& env = engine::RenderSettings::Current();
    EXPECT_EQ(env.ambientIntensity, v.lighting.ambientIntensity);
  }
  EXPECT_EQ(looks.size(), 12u);  // no two courts alike
}

TEST_F(MatchSceneVariantTest, ABrokenVariantLeavesABareSceneAndSaysWhy) {
  netkick::testing::TempDir assets;
  netkick::testing::CopyAssets(assets.path());
  // The unnamed stream closes at the end of this statement, so the file is complete before a scene
  // reads it. It holds two faults: "Stadium" names a surface absent from the empty list, and
  // "StadiumGrass" has no entry.
  std::ofstream(assets.file("scenes/courts.json"))
      << R"({"lighting":{},"surfaces":{},"surroundings":{},"variants":{"Stadium":{"surface":"mud","surroundings":"x","lighting":"day"}}})";
  // Kept as a copy, since the next line replaces the path, and restored before the checks so that
  // later tests load the real assets.
  const std::string shipped = engine::Application::assetsPath();
  engine::Application::SetAssetsPath(assets.path());
  engine().scenes().LoadScene("Stadium");
  Step(2);
  engine().scenes().LoadScene("StadiumGrass");
  Step(2);
  engine::Application::SetAssetsPath(shipped);
  EXPECT_TRUE(engine::Console::HistoryContains("Match scene 'Stadium' not built", engine::LogType::Error));
  EXPECT_TRUE(engine::Console::HistoryContains("field 'variants.Stadium.surface': names no entry of 'surfaces': \"mud\"", engine::LogType::Error));
  EXPECT_TRUE(engine::Console::HistoryContains("field 'variants.StadiumGrass': no court variant is described", engine::LogType::Error));
  EXPECT_TRUE(engine().Find("Main Camera"));
  EXPECT_FALSE(BallBehaviour::instance);
}
