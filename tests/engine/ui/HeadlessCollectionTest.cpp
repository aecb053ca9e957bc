// Headless, a canvas's element list keeps only what can take a ray (hit tests read nothing
// else), while a draw list asked for still holds everything visible.
#include <gtest/gtest.h>

#include <algorithm>

#include "UITestFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"

using namespace engine;

namespace netkick::testing {
namespace {

class HeadlessCollectionTest : public UITest {
 protected:
  static bool Listed(const Canvas& c, const Graphic* g) {
    return std::any_of(c.elements().begin(), c.elements().end(), [g](const CanvasElement& e) { return e.graphic == g; });
  }
};

TEST_F(HeadlessCollectionTest, FadedGroupsThatLetRaysThroughAreLeftOutButStillDrawn) {
  Canvas* canvas = MakeCanvas();
  Image* shown = MakeImage("Shown", &canvas->rectTransform(), {0, 300}, {200, 200});
  RectTransform* panel = MakeRect("Panel", &canvas->rectTransform(), {0, -300}, {400, 400});
  auto* group = panel->Object().AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  group->blocksRaycasts = false;
  Image* faded = MakeImage("Faded", panel, {0, 0}, {100, 100});
  Step();
  UISystem::Get()->Refresh();
  EXPECT_TRUE(Listed(*canvas, shown));
  EXPECT_FALSE(Listed(*canvas, faded));
  // Both are drawn: the faded one at half opacity.
  EXPECT_EQ(canvas->drawList().vertices.size(), 8u);
  EXPECT_TRUE(Listed(*canvas, faded));

  // A tap on the faded picture goes through it, as before.
  EXPECT_FALSE(UISystem::Get()->Raycast(Px(0, -300)));
  EXPECT_TRUE(UISystem::Get()->Raycast(Px(0, 300)));

  // A group that ignores the groups above brings rays back below a blocking-free parent.
  RectTransform* inner = MakeRect("Inner", panel, {0, 0}, {100, 100});
  auto* own = inner->Object().AddComponent<CanvasGroup>();
  own->SetIgnoreParentGroups(true);
  Image* reachable = MakeImage("Reachable", inner, {0, 0}, {50, 50});
  Step();
  UISystem::Get()->Refresh();
  EXPECT_TRUE(Listed(*canvas, reachable));
  EXPECT_EQ(UISystem::Get()->Raycast(Px(0, -300)).graphic, reachable);
  Destroy(&inner->Object());
  Step();
  EXPECT_EQ(CanvasGroup::ignoringParents(), 0);
}

}  // namespace
}  // namespace netkick::testing
