/*
 * Sets up and takes down what a drawing test needs: the environment for SDL, a non-headless engine
 * and, once a test calls Open, a window attached to the render system. Grab and PixelAt then read
 * the frames drawn.
 */
#include "GlFixture.h"

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace netkick::testing {

void GlTest::SetUp() {
  // Keep a real display or driver if the caller chose one.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Application::SetPersistentDataPath(dir_.path());
  // A fixed seed makes scenes that draw on Random repeat from run to run.
  engine::Random::InitState(12345);
  engine::Console::ClearHistory();
  engine::EngineConfig config;
  config.headless = false;
  engine_ = std::make_unique<engine::Engine>(config);
}

void GlTest::TearDown() {
  // The engine goes first, while the window its renderer is attached to still exists.
  engine_.reset();
  window_.reset();
}

void GlTest::Open(int width, int height, engine::GraphicsApi api, int msaa) {
  engine::WindowConfig wc;
  wc.width = width;
  wc.height = height;
  wc.vsync = false;
  wc.api = api;
  wc.msaaSamples = msaa;
  window_ = engine::Window::Open(wc);
  ASSERT_TRUE(window_) << "no GL window (video driver " << engine::Window::videoDriver() << ")";
  ASSERT_TRUE(engine::RenderSystem::Get()->AttachWindow(*window_));
}

engine::Bitmap GlTest::Grab() {
  engine::Bitmap img;
  // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns a
  // value.
  EXPECT_TRUE(engine::RenderSystem::Get()->ReadScreen(img));
  return img;
}

engine::Color GlTest::PixelAt(const engine::Bitmap& img, engine::Vector3 world) {
  engine::Camera* cam = engine::Camera::main();
  // Without a main camera the result is a default colour, not a failure.
  if (!cam) return {};
  engine::Vector3 s = cam->WorldToScreenPoint(world);
  // Screen y grows upwards; image rows are stored from the top.
  return img.At(static_cast<int>(s.x), img.height - 1 - static_cast<int>(s.y));
}

}  // namespace netkick::testing
