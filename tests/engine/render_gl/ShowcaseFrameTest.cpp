#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/core/Console.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "scenes/showcase/ShowcaseRally.h"
#include "scenes/SceneRegistry.h"


using namespace engine;
using netkick::scenes::ShowcaseRally;
using netkick::testing::Brightness;

namespace {

class ShowcaseFrameTest : public netkick::testing::GlTest {};

// The best match for a test within a few pixels of where a world point lands: thin things
// (tape, net band, posts) cover only a pixel or two at this size.
template <class Test>
bool Near(const Bitmap& img, Vector2 at, int reach, Test test, Color* found = nullptr) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      Color c = img.At(static_cast<int>(at.x) + dx, img.height - 1 - static_cast<int>(at.y) - dy);
      if (test(c)) {
        if (found) *found = c;
        return true;
      }
    }
  return false;
}

TEST_F(ShowcaseFrameTest, DrawsTheSandCourtTheNetAndTheBallWhereTheyAre) {
  Open(360, 640);
  netkick::scenes::RegisterAllScenes();
  engine().scenes().LoadScene("Showcase");
  Step();
  // The UI sheet covers most of the court; the 3D checks look under it, so it goes first.
  SceneObject* overlay = engine().Find("ShowcaseCanvas");
  ASSERT_TRUE(overlay);
  overlay->SetActive(false);
  // Past the opening cut and blend, with the second shot high over the court.
  Step(164);
  ASSERT_FALSE(Console::HistoryContains("", LogType::Error));
  auto* rally = engine().FindObjectOfType<ShowcaseRally>();
  ASSERT_TRUE(rally);
  ASSERT_TRUE(rally->inFlight());
  Camera* cam = Camera::main();
  ASSERT_TRUE(cam);

  std::string path = dir_.file("frame.png");
  RenderSystem::Get()->RequestScreenshot(path);
  Step();
  Bitmap img = Grab();
  ASSERT_EQ(img.width, 360);
  ASSERT_EQ(img.height, 640);
  std::optional<Bitmap> png = Bitmap::LoadPng(path);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->rgba, img.rgba);  // the file holds exactly the frame

  auto screen = [&](Vector3 world) { return Vector2(cam->WorldToScreenPoint(world)); };
  auto sand = [](Color c) { return c.r > 0.55f && c.r > c.b + 0.12f && c.g > c.b + 0.05f; };
  auto tape = [](Color c) { return c.b > c.r + 0.2f && c.b > 0.45f; };
  auto white = [](Color c) { return c.r > 0.75f && c.g > 0.75f && c.b > 0.72f; };
  auto navy = [](Color c) { return Brightness(c) < 0.3f && c.b >= c.r; };
  auto skyOrSea = [](Color c) { return c.b > c.r + 0.05f; };
  // The ball: its yellow or blue panels, never sand.
  auto ball = [](Color c) { return (c.r > 0.65f && c.g > 0.5f && c.b < 0.4f) || (c.b > c.r + 0.25f && c.b > c.g); };

  Color c;
  EXPECT_TRUE(Near(img, screen({-2.2f, 0, -2.5f}), 0, sand, &c)) << "court sand " << c.r << "," << c.g << "," << c.b;
  EXPECT_TRUE(Near(img, screen({-3.75f, 0.01f, -3}), 2, tape)) << "side line";
  EXPECT_TRUE(Near(img, screen({-1.5f, 2.16f, 0}), 2, white)) << "net top band";
  EXPECT_TRUE(Near(img, screen({4.3f, 1.0f, 0}), 2, navy)) << "net post";
  EXPECT_TRUE(Near(img, Vector2(180, 636), 0, skyOrSea)) << "sky at the top";
  Vector3 b = rally->ball->position();
  EXPECT_TRUE(Near(img, screen(b), 1, ball)) << "ball at " << b.x << "," << b.y << "," << b.z;
  // The court is drawn from behind the near baseline: the near corner is lower on screen.
  EXPECT_LT(screen({0, 0, -8}).y, screen({0, 0, 8}).y);

  // With the sheet back on, the UI lies over the scene: the court shows through it, tinted.
  overlay->SetActive(true);
  Step();
  Bitmap withUi = Grab();
  Vector2 under = screen({-2.2f, 0, -2.5f});
  Color scene = img.At(static_cast<int>(under.x), img.height - 1 - static_cast<int>(under.y));
  Color sheet = withUi.At(static_cast<int>(under.x), img.height - 1 - static_cast<int>(under.y));
  EXPECT_GT(sheet.b - sheet.r, scene.b - scene.r + 0.2f) << "no UI over the court";
}

}  // namespace
