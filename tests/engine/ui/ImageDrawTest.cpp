/*
 * Checks image geometry by measuring the area of the triangles a canvas emits instead of comparing
 * vertex positions. One image goes in turn through plain, sliced and filled drawing, with a Step
 * after each change so that the canvas's draw list follows. Vertex counts, colour and texture are
 * checked beside the area for the first two.
 */
#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SpriteFactory.h"

using namespace engine;

namespace netkick::testing {
namespace {

class ImageDrawTest : public UITest {
 protected:
  // Area covered by a draw list's triangles, in screen pixels.
  static float Area(const DrawList2D& l) {
    float a = 0;
    for (size_t i = 0; i + 2 < l.indices.size(); i += 3) {
      Vector2 p = l.vertices[l.indices[i]].position, q = l.vertices[l.indices[i + 1]].position,
              r = l.vertices[l.indices[i + 2]].position;
      // Half the cross product of two edges is the triangle's area; the absolute value makes
      // winding irrelevant, and overlapping triangles count twice.
      a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
  }
};

TEST_F(ImageDrawTest, PlainSlicedAndFilledImagesCoverWhatTheyShould) {
  Canvas* canvas = MakeCanvas();
  auto* group = canvas->Object().AddComponent<CanvasGroup>();
  group->SetAlpha(0.5f);
  Image* img = MakeImage("Panel", &canvas->rectTransform(), {0, 0}, {400, 200}, Color(1, 0, 0, 1));
  Step();
  // Kept by reference across the later steps: each Step is expected to refill this same list.
  const DrawList2D& l = canvas->drawList();
  ASSERT_EQ(l.vertices.size(), 4u);
  EXPECT_EQ(l.vertices[0].color, Vector4(1, 0, 0, 0.5f));  // the group's opacity applies
  EXPECT_EQ(l.commands[0].texture, nullptr);
  EXPECT_NEAR(Area(l), 400 * 200, 0.5f);

  img->sprite = SpriteFactory::RoundedRect(24);
  img->type = ImageType::Sliced;
  Step();
  // Nine patches of four vertices each; slicing must not change the total area.
  EXPECT_EQ(l.vertices.size(), 9u * 4u);
  EXPECT_NEAR(Area(l), 400 * 200, 0.5f);
  EXPECT_EQ(l.commands[0].texture, img->sprite->texture);

  struct Case {
    FillMethod method;
    float amount, area;
  } cases[] = {
      {FillMethod::Horizontal, 0.25f, 100 * 200},
      {FillMethod::Vertical, 0.5f, 400 * 100},
      {FillMethod::Radial360, 0.5f, 400 * 200 / 2.0f},
      {FillMethod::Radial360, 0.125f, 100 * 100 / 2.0f},  // 45 degrees from the bottom: a triangle
      {FillMethod::Radial360, 1.0f, 400 * 200},
      {FillMethod::Radial360, 0.0f, 0},
  };
  img->type = ImageType::Filled;
  // An eighth of a turn spans 100 along the bottom edge from a centre 100 above it, hence an area
  // of 5000.
  for (const Case& c : cases) {
    img->fillMethod = c.method;
    img->SetFillAmount(c.amount);
    Step();
    EXPECT_NEAR(Area(l), c.area, 1.0f) << static_cast<int>(c.method) << " " << c.amount;
  }
}

}  // namespace
}  // namespace netkick::testing
