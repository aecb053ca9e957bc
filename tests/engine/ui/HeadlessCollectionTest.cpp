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
  group->SetAlpha(0.5f);
  group->SetBlocksRaycasts(false);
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

TEST_F(HeadlessCollectionTest, AScreenScaledAwayIsLeftOutUntilItComesBack) {
  Canvas* canvas = MakeCanvas();
  RectTransform* screen = MakeRect("Screen", &canvas->rectTransform(), {0, 0}, {600, 600});
  Image* button = MakeImage("Button", screen, {0, 0}, {200, 200});
  struct Case {
    Vector3 scale;
    bool listed, hit;
  };
  // Squashed on one axis only, a rectangle is still listed (and refuses the ray by itself).
  for (const Case& c : {Case{Vector3(0, 0, 1), false, false}, Case{Vector3(1, 1, 1), true, true},
                        Case{Vector3(0.01f, 0.01f, 1), true, true}, Case{Vector3(0, 1, 1), true, false}}) {
    screen->transform().SetLocalScale(c.scale);
    Step();
    UISystem::Get()->Refresh();
    EXPECT_EQ(Listed(*canvas, button), c.listed) << c.scale.x << "x" << c.scale.y;
    EXPECT_EQ(static_cast<bool>(UISystem::Get()->Raycast(Px(0, 0))), c.hit) << c.scale.x << "x" << c.scale.y;
  }
  // Drawn all the same when a draw list is asked for.
  screen->transform().SetLocalScale(Vector3(0, 0, 1));
  Step();
  (void)canvas->drawList();
  EXPECT_TRUE(Listed(*canvas, button));
}

}  // namespace
}  // namespace netkick::testing
