#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "engine/ui/SafeArea.h"

using namespace engine;

namespace netkick::testing {
namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.width, w, 0.01f);
  EXPECT_NEAR(r.height, h, 0.01f);
}

class LayoutTest : public UITest {};

TEST_F(LayoutTest, ScaleFactorFollowsTheMatchRule) {
  struct Case {
    int w, h;
    float match, scale;
  } cases[] = {
      {1080, 1920, 0.5f, 1.0f},   // the reference itself
      {540, 960, 0.0f, 0.5f},     // half size, whichever axis
      {540, 960, 1.0f, 0.5f},
      {1440, 1920, 0.0f, 1.3333f},  // wider: width match grows, height match stays
      {1440, 1920, 1.0f, 1.0f},
      {2160, 960, 0.5f, 1.0f},    // twice as wide, half as high: the blend cancels out
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Canvas::ComputeScale(Vector2(c.w, c.h), Vector2(1080, 1920), c.match), c.scale, 1e-3f)
        << c.w << "x" << c.h << " match " << c.match;
  }
}

TEST_F(LayoutTest, AnchorsAndPivotsAtTwoScreenSizes) {
  Canvas* canvas = MakeCanvas();
  canvas->matchWidthOrHeight = 0;  // match width
  RectTransform& root = canvas->rectTransform();
  // A top bar stretched across the top, 200 high.
  auto* bar = RectTransform::Create("Bar", &root);
  bar->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200});
  // A 300x100 button in the bar's bottom-right corner, inset 20.
  auto* button = RectTransform::Create("Button", bar);
  button->Place({1, 0}, {1, 0}, {1, 0}, {-20, 20}, {300, 100});
  // A panel filling the screen but for 50 on each side.
  auto* panel = RectTransform::Create("Panel", &root);
  panel->Stretch(50, 50, 50, 50);
  Step();

  ExpectRect(bar->canvasRect(), 0, 1720, 1080, 200);
  ExpectRect(button->canvasRect(), 760, 1740, 300, 100);
  ExpectRect(button->screenRect(), 760, 1740, 300, 100);
  ExpectRect(panel->canvasRect(), 50, 50, 980, 1820);

  // Half the width and a taller aspect: the canvas is 1080 wide in its units and taller.
  Screen::Set(540, 1200);
  Step();
  EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-4f);
  ExpectRect(bar->canvasRect(), 0, 2200, 1080, 200);
  ExpectRect(button->canvasRect(), 760, 2220, 300, 100);
  ExpectRect(button->screenRect(), 380, 1110, 150, 50);
  ExpectRect(panel->screenRect(), 25, 25, 490, 1150);
}

TEST_F(LayoutTest, TransformScaleAndPositionSettersRoundTrip) {
  Canvas* canvas = MakeCanvas();
  auto* box = MakeRect("Box", &canvas->rectTransform(), {100, 0}, {200, 100});
  box->transform().SetLocalScale(Vector3(2, 2, 1));
  ExpectRect(box->screenRect(), 540 + 100 - 200, 960 - 100, 400, 200);
  box->SetPosition(Vector2(100, 200));
  EXPECT_NEAR(box->position().x, 100, 1e-3f);
  EXPECT_NEAR(box->position().y, 200, 1e-3f);
  EXPECT_NEAR(box->anchoredPosition().x, 100 - 540, 1e-3f);
  // Turned a quarter about the vertical axis, the box is edge-on and nothing can hit it.
  box->transform().SetLocalEulerAngles(Vector3(0, 90, 0));
  EXPECT_FALSE(box->ContainsScreenPoint(box->position()));
}

TEST_F(LayoutTest, SafeAreaFitsTheRectangleAndFollowsChanges) {
  Canvas* canvas = MakeCanvas();
  auto* safe = RectTransform::Create("Safe", &canvas->rectTransform());
  safe->Object().AddComponent<SafeArea>();
  Screen::SetSafeArea(Rect(0, 100, 1080, 1700));  // a notch above, a home bar below
  Step();
  ExpectRect(safe->screenRect(), 0, 100, 1080, 1700);
  Screen::Set(1920, 1080);  // turned to landscape
  Screen::SetSafeArea(Rect(120, 0, 1680, 1080));
  Step();
  ExpectRect(safe->screenRect(), 120, 0, 1680, 1080);
}

}  // namespace
}  // namespace netkick::testing
