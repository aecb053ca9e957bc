/*
 * Loads the Showcase scene into the fixture's engine and checks three things: a rally played to
 * its point, repeatable effects, and what is left when the tuning file is broken. Load registers
 * the scenes, loads this one and steps a frame, so whatever a test changes about the engine, the
 * random seed or the assets path must be in place before it is called. The tests then step
 * simulated time and read the scene's own objects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "scenes/showcase/ShowcaseRally.h"
#include "support/EngineFixture.h"
#include "scenes/SceneRegistry.h"


using namespace engine;
using netkick::scenes::ShowcaseRally;
using netkick::testing::EngineTest;

namespace {

class ShowcaseSceneTest : public EngineTest {
 protected:
  void Load() {
    netkick::scenes::RegisterAllScenes();
    engine().scenes().LoadScene("Showcase");
    Step();
  }
};

TEST_F(ShowcaseSceneTest, RallyPlaysThroughAPointHeadless) {
  Load();
  EXPECT_FALSE(Console::HistoryContains("", LogType::Error));
  auto* rally = engine().FindObjectOfType<ShowcaseRally>();
  ASSERT_TRUE(rally);
  CameraBrain* brain = Camera::main()->GetComponent<CameraBrain>();
  ASSERT_TRUE(brain);
  EXPECT_EQ(brain->activeVirtualCamera()->name(), "intro_vcam");
  float rally0 = rally->config.flightTime * rally->config.rallyLength;
  // Play past the first point and its pause: confetti flies, and play has moved to the gameplay view.
  bool confetti = false;
  // The predicate also stores its result, so confetti holds the last answer when the time limit
  // ends the wait.
  engine().StepUntil([&] { return (confetti = rally->confetti->particleCount() > 0); }, rally0 + 2);
  EXPECT_TRUE(confetti);
  EXPECT_EQ(rally->shotsMade(), rally->config.rallyLength);
  // Under physics the ball met the sand where the shot was aimed.
  Vector3 landed = rally->ball->position(), aimed = rally->shotEnd();
  EXPECT_NEAR(landed.y, rally->config.ballRadius, 0.1f);
  EXPECT_LT(glm::length(Vector2(landed.x - aimed.x, landed.z - aimed.z)), 0.3f);
  EXPECT_EQ(brain->activeVirtualCamera()->name(), "gameplay_vcam");
  engine().StepUntil([&] { return rally->inFlight(); }, rally->config.pauseAfterPoint + 1);
  EXPECT_EQ(rally->shotsMade(), rally->config.rallyLength + 1);  // the winner serves again
}

TEST_F(ShowcaseSceneTest, TheSameSeedPlaysTheSameEffects) {
  // The old engine goes first and the seed is set before the new one is built, so construction,
  // loading and play all draw from the same start of the sequence.
  auto run = [&](uint64_t seed) {
    engine_.reset();
    Random::InitState(seed);
    EngineConfig drawn;  // headless effects do not move
    drawn.headless = false;
    engine_ = std::make_unique<Engine>(drawn);
    Load();
    Step(560);
    std::vector<Vector3> out;
    for (ParticleSystem* ps : engine().FindObjectsOfType<ParticleSystem>())
      for (const Particle& p : ps->particles()) out.push_back(ps->WorldPosition(p));
    return out;
  };
  std::vector<Vector3> a = run(5);
  // Two empty lists would compare equal and prove nothing.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, run(5));
}

TEST_F(ShowcaseSceneTest, BrokenTuningIsReportedAndABareViewRemains) {
  netkick::testing::TempDir dir;
  std::string assets = Application::assetsPath();
  std::filesystem::create_directories(dir.path() + "/scenes");
  std::ifstream in(assets + "/scenes/showcase.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The 18 is the length of the searched text. If the shipped value changes, find returns npos and
  // replace throws, so the test fails instead of loading an unbroken file.
  text.replace(text.find("\"flightTime\": 1.55"), 18, "\"flightTime\": \"x\"");
  // The temporary stream closes at the end of this statement, so the text is on disk before Load
  // reads it.
  std::ofstream(dir.path() + "/scenes/showcase.json") << text;
  Application::SetAssetsPath(dir.path());
  Load();
  Application::SetAssetsPath(assets);
  EXPECT_TRUE(Console::HistoryContains("scenes/showcase.json: field 'rally.flightTime'", LogType::Error));
  EXPECT_TRUE(Camera::main());
  EXPECT_EQ(engine().FindObjectOfType<ShowcaseRally>(), nullptr);
  Step(10);
}

}  // namespace
