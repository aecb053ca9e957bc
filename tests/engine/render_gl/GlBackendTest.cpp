/*
 * Draws small scenes with the GL renderer and judges them by single pixels of the frame read back,
 * with wide colour margins so that small shading differences don't matter. A test opens the window
 * first, builds its scene, steps the engine and then grabs the frame; a later change to the scene
 * shows up after another step. Besides plain drawing, the tests cover GLES, enlarged screenshots,
 * a broken mesh, a closed window, shared draws, shadows and the sky.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GlFixture.h"
#include "engine/core/Console.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"

using namespace engine;
using netkick::testing::Brightness;

namespace {

class GlBackendTest : public netkick::testing::GlTest {
 protected:
  // A red cube in front of a grey-clearing camera, lit from behind the camera.
  MeshRenderer* RedCube() {
    // The camera stays at the origin looking along +z, so the cube at z = 5 lands in the middle of
    // the frame at whatever size the window has.
    Camera* cam = CreateObject("cam")->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.5f, 0.5f, 0.5f);
    SceneObject* sun = CreateObject("sun");
    sun->transform().SetEulerAngles({30, 20, 0});
    sun->AddComponent<Light>();
    SceneObject* cube = CreateObject("cube");
    cube->transform().SetPosition({0, 0, 5});
    cube->transform().SetEulerAngles({20, 30, 0});
    return cube->AddComponent<MeshRenderer>(Primitives::Box(), Material::Lit(Color(0.9f, 0.1f, 0.1f)));
  }
  // Thresholds sit well under the material's 0.9 red to leave room for shading, while the grey
  // background (0.5 in each channel) fails on green and blue.
  static bool Red(Color c) { return c.r > 0.35f && c.g < 0.2f && c.b < 0.2f; }
};

TEST_F(GlBackendTest, ShadersBuildAndDrawAsGles3) {
  Open(120, 160, GraphicsApi::GLES);
  ASSERT_TRUE(window_->isGles());
  auto* gl = dynamic_cast<GlBackend*>(&RenderSystem::Get()->backend());
  ASSERT_TRUE(gl);
  EXPECT_TRUE(gl->isGles());
  RedCube();
  Step();
  Bitmap img = Grab();
  // Half of 120 by 160 is the cube's centre; (2, 2) is a corner the cube doesn't reach, so it
  // keeps the clear colour.
  EXPECT_TRUE(Red(img.At(60, 80)));
  EXPECT_NEAR(img.At(2, 2).r, 0.5f, 0.01f);
}

TEST_F(GlBackendTest, ScaledScreenshotRendersOffScreenAtTheLargerSize) {
  Open(100, 140);
  RedCube();
  std::string path = dir_.file("shots/big.png");  // the folder does not exist yet
  RenderSystem::Get()->RequestScreenshot(path, 2);
  Step();
  std::optional<Bitmap> big = Bitmap::LoadPng(path);
  ASSERT_TRUE(big);
  EXPECT_EQ(big->width, 200);
  EXPECT_EQ(big->height, 280);
  // Scale 2 turns 100 by 140 into 200 by 280, and the cube's centre moves from (50, 70) to (100,
  // 140) with it.
  EXPECT_TRUE(Red(big->At(100, 140)));
  EXPECT_TRUE(Red(Grab().At(50, 70)));  // the screen frame is still the normal one
}

TEST_F(GlBackendTest, BadMeshIsReportedAndSkipped) {
  Open(80, 80);
  MeshRenderer* cube = RedCube();
  auto broken = Primitives::Box();
  // Three indices make one whole extra triangle, so the count still divides by three and just the
  // index 1000, far past the box's vertices, is wrong. The box's own triangles are valid, yet the
  // grey centre shows that the whole mesh is left out.
  broken->indices.push_back(1000);
  broken->indices.push_back(0);
  broken->indices.push_back(1);
  broken->MarkChanged();
  cube->mesh = broken;
  Step();
  EXPECT_TRUE(Console::HistoryContains("not drawn", LogType::Error));
  EXPECT_NEAR(Grab().At(40, 40).r, 0.5f, 0.01f);  // nothing drawn, no crash
}

TEST_F(GlBackendTest, ClosingTheWindowStopsDrawingSafely) {
  Open(80, 80);
  RedCube();
  Step();
  // The engine outlives its window here and has to step three more frames without one. ReadScreen
  // is called directly because Grab would count its false result as a failure.
  window_.reset();
  Step(3);
  Bitmap img;
  EXPECT_FALSE(RenderSystem::Get()->ReadScreen(img));
}

TEST_F(GlBackendTest, SmallMeshesOfOneLookShareADrawAndFollowTheirObjects) {
  Open(160, 120);
  MeshRenderer* middle = RedCube();
  middle->transform().SetPosition({0, 0, 6});
  // A blue cube between two red ones shows that each object keeps its own colour inside a shared
  // draw.
  middle->sharedMaterial = Material::Lit(Color(0.1f, 0.1f, 0.9f));
  std::vector<MeshRenderer*> sides;
  for (float x : {-2.0f, 2.0f}) {
    SceneObject* o = CreateObject("side");
    o->transform().SetPosition({x, 0, 6});
    sides.push_back(o->AddComponent<MeshRenderer>(Primitives::Box(), Material::Lit(Color(0.9f, 0.1f, 0.1f))));
  }
  Camera* cam = Camera::main();
  ASSERT_TRUE(cam);
  // Projects a world point to the image. Screen y counts from the bottom and rows from the top, so
  // at height 120 a y of 60 reads row 59. The points use z = 5.5, the near side of cubes centred
  // at z = 6.
  auto colourAt = [&](const Bitmap& img, Vector3 w) {
    Vector3 s = cam->WorldToScreenPoint(w);
    return img.At(static_cast<int>(s.x), img.height - 1 - static_cast<int>(s.y));
  };
  Step();
  Bitmap img = Grab();
  EXPECT_TRUE(Red(colourAt(img, {-2, 0, 5.5f})));
  EXPECT_TRUE(Red(colourAt(img, {2, 0, 5.5f})));
  Color blue = colourAt(img, {0, 0, 5.5f});
  EXPECT_TRUE(blue.b > 0.35f && blue.r < 0.2f);
  // Three cubes in three colours: one draw for the picture and one for the shadow map.
  EXPECT_EQ(RenderSystem::Get()->lastFrameStats().apiDraws, 2);

  // Moving one cube after a frame has been drawn checks that the shared geometry is brought up to
  // date: the old place must turn grey and the new one blue.
  middle->transform().SetPosition({0, 2.5f, 6});
  Step();
  img = Grab();
  EXPECT_NEAR(colourAt(img, {0, 0, 5.5f}).r, 0.5f, 0.01f);  // the background where it was
  Color moved = colourAt(img, {0, 2.5f, 5.5f});
  EXPECT_TRUE(moved.b > 0.35f && moved.r < 0.2f);
}

TEST_F(GlBackendTest, LightAndShadowShadeTheScene) {
  Open(160, 160);
  Camera* cam = CreateObject("cam")->AddComponent<Camera>();
  cam->transform().SetPosition({0, 6, -6});
  cam->transform().LookAt({0, 0, 0});
  cam->clearFlags = CameraClearFlags::Sky;
  SceneObject* sun = CreateObject("sun");
  sun->transform().SetEulerAngles({90, 0, 0});  // straight down
  sun->AddComponent<Light>()->shadowStrength = 1;
  CreateObject("ground")->AddComponent<MeshRenderer>(Primitives::Plane(20, 20), Material::Lit(Color(0.9f, 0.9f, 0.9f)));
  SceneObject* box = CreateObject("box");
  box->transform().SetPosition({0, 1, 0});
  box->AddComponent<MeshRenderer>(Primitives::Box({1, 0.2f, 1}), Material::Lit(Color(0.9f, 0.9f, 0.9f)));
  Step();
  Bitmap img = Grab();
  auto at = [&](Vector3 w) {
    Vector3 s = cam->WorldToScreenPoint(w);
    return img.At(static_cast<int>(s.x), img.height - 1 - static_cast<int>(s.y));
  };
  // Both points lie on the ground, one in the open and one under the box. The camera's line to the
  // origin is at z = -1 when it passes the box's height of 1, in front of the box, so the second
  // sample sees shadowed ground and not the box.
  Color lit = at({3, 0, 2}), shaded = at({0, 0, 0.0f});
  // Under the box the ground gets ambient light only.
  EXPECT_LT(Brightness(shaded), Brightness(lit) * 0.7f) << Brightness(shaded) << " vs " << Brightness(lit);
  // The top row looks past the far edge of the 20 by 20 ground, where the sky clear shows.
  Color sky = img.At(80, 2);
  EXPECT_GT(sky.b, sky.r);
}

}  // namespace
