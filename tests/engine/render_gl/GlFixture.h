#pragma once
// Tests that draw real frames: an off-screen window (SDL's offscreen driver over EGL, no
// display needed), a drawing engine and the GL renderer attached to it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "support/EngineFixture.h"

namespace netkick::testing {

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Opens the window and the renderer; a failure ends the test.
  void Open(int width, int height, engine::GraphicsApi api = engine::GraphicsApi::Auto, int msaa = 0);
  void Step(int frames = 1) { engine_->StepFrames(frames); }
  engine::Engine& engine() { return *engine_; }
  // What the last frame drew, read before it is presented.
  engine::Bitmap Grab();
  // The pixel where the main camera sees a world point.
  engine::Color PixelAt(const engine::Bitmap& img, engine::Vector3 world);

  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Window> window_;
  TempDir dir_;
};

// Loose colour classes for what the eye calls "sand", "blue", ...
inline float Brightness(const engine::Color& c) { return (c.r + c.g + c.b) / 3; }

}  // namespace netkick::testing
