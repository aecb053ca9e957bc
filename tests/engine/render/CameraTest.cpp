/*
 * Checks the camera's mapping between screen pixels, world points and rays, and how the main
 * camera is chosen. Screen points carry the depth along the view in z, with the origin at the
 * bottom left. The fixture fixes the screen at 540 by 960, and the pixel values expected below
 * follow from that size.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace {

class CameraTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::Set(540, 960);
  }
  Camera* MakeCamera(Vector3 pos, Vector3 euler) {
    SceneObject* o = CreateObject("cam");
    o->transform().SetPosition(pos);
    o->transform().SetEulerAngles(euler);
    return o->AddComponent<Camera>();
  }
};

void ExpectNear(Vector3 a, Vector3 b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// One camera setup for the round trip; viewport is in fractions of the screen, not in pixels.
struct Lens {
  const char* name;
  Vector3 position, euler;
  float fov;
  bool ortho;
  Rect viewport;
};

TEST_F(CameraTest, ScreenPointsAndWorldPointsRoundTrip) {
  const Lens lenses[] = {
      {"straight", {0, 0, 0}, {0, 0, 0}, 60, false, {0, 0, 1, 1}},
      {"court view", {0, 8.5f, -19}, {24, 0, 0}, 52, false, {0, 0, 1, 1}},
      {"turned and rolled", {3, 2, 1}, {-20, 135, 15}, 35, false, {0, 0, 1, 1}},
      {"right half viewport", {0, 1, -5}, {5, -10, 0}, 70, false, {0.5f, 0, 0.5f, 1}},
      {"orthographic", {0, 20, 0}, {90, 0, 0}, 60, true, {0, 0, 1, 1}},
  };
  // The points run from corner to corner and from depth 0.5 to 120. With the right-half viewport
  // some lie outside its pixels and must still round-trip.
  const Vector3 screens[] = {{0, 0, 1}, {270, 480, 5}, {539, 959, 30}, {100, 800, 0.5f}, {400, 20, 120}};
  for (const Lens& l : lenses) {
    SCOPED_TRACE(l.name);
    Camera* cam = MakeCamera(l.position, l.euler);
    cam->fieldOfView = l.fov;
    cam->orthographic = l.ortho;
    cam->orthographicSize = 8;
    cam->rect = l.viewport;
    for (Vector3 s : screens) {
      Vector3 world = cam->ScreenToWorldPoint(s);
      // The tolerance grows with depth, as float error does: 0.002 up to depth 1, 0.24 at depth
      // 120.
      ExpectNear(cam->WorldToScreenPoint(world), s, 2e-3f * std::max(1.0f, s.z));
      // The ray through the pixel passes through that world point.
      Ray r = cam->ScreenPointToRay(Vector2(s));
      // The dot product is the distance along the unit direction to the point nearest to world, so
      // the two agree only if the ray passes through it.
      Vector3 onRay = r.GetPoint(glm::dot(world - r.origin, r.direction));
      ExpectNear(onRay, world, 2e-3f * std::max(1.0f, s.z));
      EXPECT_GT(glm::dot(r.direction, cam->transform().forward()), 0.0f);
    }
    Destroy(&cam->Object());
    Step();
  }
}

TEST_F(CameraTest, RightIsRightAndUpIsUpOnScreen) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  Vector3 centre = cam->WorldToScreenPoint({0, 0, 10});
  ExpectNear(centre, {270, 480, 10}, 1e-3f);
  EXPECT_GT(cam->WorldToScreenPoint({2, 0, 10}).x, 270);  // +x, the camera's right
  EXPECT_GT(cam->WorldToScreenPoint({0, 2, 10}).y, 480);  // up is up: origin bottom-left
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -10}).z, 0);   // behind has negative depth
  Ray r = cam->ScreenPointToRay(Vector2(270, 480));
  ExpectNear(r.direction, {0, 0, 1}, 1e-4f);
  // Rays start on the near plane, not at the camera's position.
  EXPECT_NEAR(r.origin.z, cam->nearClipPlane, 1e-4f);
}

TEST_F(CameraTest, FieldOfViewIsVerticalAndViewportSetsThePixels) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  // Half of 90 degrees is 45, whose tangent is 1.
  cam->fieldOfView = 90;
  // At 90 degrees a point as high as it is far sits on the top edge.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 10, 10}).y, 960, 0.05f);
  cam->rect = Rect(0.5f, 0.25f, 0.5f, 0.5f);
  Rect px = cam->pixelRect();
  // x = 0.5 * 540, y = 0.25 * 960, width = 0.5 * 540, height = 0.5 * 960.
  EXPECT_EQ(px, Rect(270, 240, 270, 480));
  // A point straight ahead lands in the middle of the viewport: 270 + 135 = 405 and 240 + 240 =
  // 480.
  ExpectNear(cam->WorldToScreenPoint({0, 0, 5}), {405, 480, 5}, 1e-3f);
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedOne) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::main(), first);
  Camera* tagged = MakeCamera({0, 0, 0}, {0, 0, 0});
  tagged->Object().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  // A disabled camera does not count even when tagged, so the choice falls back to the untagged
  // one.
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first);
}

}  // namespace
