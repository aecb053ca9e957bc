// A canvas collects its element list again only when something under it changed: each kind of
// change is seen by the next collection, and a frame without one leaves the list alone.
#include <gtest/gtest.h>

#include <functional>

#include "UITestFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

using namespace engine;

namespace netkick::testing {
namespace canvas_change_test {

const CanvasElement* ElementOf(const Canvas& c, const Graphic* g) {
  for (const CanvasElement& e : c.elements())
    if (e.graphic == g) return &e;
  return nullptr;
}

class CanvasChangeTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    canvas = MakeCanvas();
    panel = MakeRect("Panel", &canvas->rectTransform(), {0, 0}, {600, 600});
    group = panel->Object().AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    picture = MakeImage("Picture", panel, {0, 0}, {200, 200});
    other = MakeCanvas("Other", 1);
    Step();
  }
  // What a collection now gives for the picture, in the canvas given.
  const CanvasElement* Collected(const Canvas& c) {
    UISystem::Get()->Refresh();
    return ElementOf(c, picture);
  }

 public:  // the table's changes reach these
  Canvas* canvas = nullptr;
  Canvas* other = nullptr;
  RectTransform* panel = nullptr;
  CanvasGroup* group = nullptr;
  Image* picture = nullptr;
};

TEST_F(CanvasChangeTest, AFrameWithoutChangesLeavesTheListAlone) {
  UISystem::Get()->Refresh();
  const uint64_t before = canvas->collections();
  Step(5);
  UISystem::Get()->Refresh();
  EXPECT_EQ(canvas->collections(), before);
  ASSERT_TRUE(Collected(*canvas));
  // Looks change freely without a new collection: the draw list reads them each time.
  picture->SetColor({1, 0, 0, 1});
  Step();
  EXPECT_EQ(canvas->collections(), before);
}

TEST_F(CanvasChangeTest, EachChangeUnderACanvasIsSeenByTheNextCollection) {
  struct Case {
    const char* what;
    std::function<void(CanvasChangeTest&)> change;
    bool listed;            // in the first canvas's list afterwards
    float width = 200;      // of the picture's bounds on the 1080-wide screen at scale 1
    float alpha = 0.5f;  // the group's
  };
  const Case cases[] = {
      {"moved and resized", [](CanvasChangeTest& t) { t.picture->rectTransform().SetSizeDelta({300, 300}); }, true, 300},
      {"panel scaled by its transform", [](CanvasChangeTest& t) { t.panel->transform().SetLocalScale({2, 2, 1}); }, true, 400},
      {"panel turned away", [](CanvasChangeTest& t) { t.panel->transform().SetLocalScale({0, 0, 1}); }, false},
      {"panel deactivated", [](CanvasChangeTest& t) { t.panel->Object().SetActive(false); }, false},
      {"picture disabled", [](CanvasChangeTest& t) { t.picture->SetEnabled(false); }, false},
      {"group faded", [](CanvasChangeTest& t) { t.group->SetAlpha(0.25f); }, true, 200, 0.25f},
      {"group lets rays through", [](CanvasChangeTest& t) { t.group->SetBlocksRaycasts(false); }, false},
      {"group disabled", [](CanvasChangeTest& t) { t.group->SetEnabled(false); }, true, 200, 1},
      {"moved to another canvas", [](CanvasChangeTest& t) { t.panel->transform().SetParent(&t.other->transform()); }, false},
      {"a canvas of its own", [](CanvasChangeTest& t) { t.panel->Object().AddComponent<Canvas>(); }, false},
      {"clipped by a small mask",
       [](CanvasChangeTest& t) {
         t.panel->SetSizeDelta({50, 50});
         t.panel->Object().AddComponent<Mask>();
       },
       true},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    ASSERT_TRUE(Collected(*canvas)) << c.what;
    c.change(*this);
    Step();
    const CanvasElement* e = Collected(*canvas);
    ASSERT_EQ(e != nullptr, c.listed) << c.what;
    if (!e) continue;
    EXPECT_FLOAT_EQ(e->bounds.width, c.width) << c.what;
    EXPECT_FLOAT_EQ(e->alpha, c.alpha) << c.what;
  }
}

TEST_F(CanvasChangeTest, ChangesAboveANestedCanvasAndItsComingAndGoingAreSeen) {
  auto* inner = picture->Object().AddComponent<Canvas>();
  Step();
  EXPECT_FALSE(Collected(*canvas));
  EXPECT_TRUE(Collected(*inner));
  // A rectangle above the inner canvas lays it out: its list follows.
  panel->transform().SetLocalScale({0.5f, 0.5f, 1});
  Step();
  ASSERT_TRUE(Collected(*inner));
  EXPECT_FLOAT_EQ(Collected(*inner)->bounds.width, 100);
  // Switched off, the inner canvas's subtree is the outer one's again; and back.
  inner->SetEnabled(false);
  Step();
  EXPECT_TRUE(Collected(*canvas));
  inner->SetEnabled(true);
  Step();
  EXPECT_FALSE(Collected(*canvas));
  EXPECT_TRUE(Collected(*inner));
}

TEST_F(CanvasChangeTest, ANewScreenSizeIsSeen) {
  ASSERT_TRUE(Collected(*canvas));
  Screen::Set(540, 960);
  Step();
  ASSERT_TRUE(Collected(*canvas));
  EXPECT_FLOAT_EQ(Collected(*canvas)->bounds.width, 100);
}

}  // namespace canvas_change_test
}  // namespace netkick::testing
