#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace netkick::testing {
namespace {

class ScrollViewTest : public UITest {
 protected:
  // A 600x800 vertical list of 12 rows of 200, its content anchored to the top.
  void Build() {
    Canvas* canvas = MakeCanvas();
    auto* viewImg = MakeImage("Scroll", &canvas->rectTransform(), {0, 0}, {600, 800});
    viewImg->Object().AddComponent<Mask>();
    content = RectTransform::Create("Content", &viewImg->rectTransform());
    content->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 12 * 200});
    for (int i = 0; i < 12; ++i) {
      auto* row = RectTransform::Create("Row" + std::to_string(i), content);
      row->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, -200.0f * i}, {0, 190});
      auto* b = row->Object().AddComponent<Image>()->Object().AddComponent<Button>();
      b->onClick += Delegate<void()>::FromCallable([this, i] { clicked = i; });
    }
    view = viewImg->Object().AddComponent<ScrollView>();
    view->content = content;
    view->horizontal = false;
    Step();
  }
  ScrollView* view = nullptr;
  RectTransform* content = nullptr;
  int clicked = -1;
};

TEST_F(ScrollViewTest, AFlickCoastsWithInertiaAndSettles) {
  Build();
  EXPECT_NEAR(view->verticalNormalizedPosition(), 1.0f, 1e-4f);  // at the top
  input->Swipe(Px(0, -300), Px(0, 100), 0.1f);
  Step(12);
  float afterRelease = content->anchoredPosition().y;
  EXPECT_GT(afterRelease, 300.0f);
  EXPECT_GT(view->velocity().y, 100.0f);
  Step(30);
  float coasting = content->anchoredPosition().y;
  EXPECT_GT(coasting, afterRelease);  // still moving after the finger left
  Step(600);
  EXPECT_EQ(view->velocity(), Vector2(0));
  float settled = content->anchoredPosition().y;
  Step(10);
  EXPECT_EQ(content->anchoredPosition().y, settled);
  EXPECT_GE(view->verticalNormalizedPosition(), -1e-3f);
  EXPECT_LE(view->verticalNormalizedPosition(), 1.0f + 1e-3f);
  // The drag took the press from the row under the finger: no row was clicked.
  EXPECT_EQ(clicked, -1);
}

TEST_F(ScrollViewTest, PulledPastTheEndItSpringsBackElastically) {
  Build();
  // Drag the top of the list down by 400: the rubber band gives less than the finger moved.
  input->Press(Px(0, 0));
  input->DragTo(Px(0, 0), Px(0, -400), 0.2f, 0, 1 / 60.0f);
  Step(16);
  float pulled = content->anchoredPosition().y;
  EXPECT_LT(pulled, 0.0f);
  EXPECT_GT(pulled, -400.0f);
  input->Release(Px(0, -400), 0, 0);
  Step(120);
  EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
  EXPECT_NEAR(view->verticalNormalizedPosition(), 1.0f, 1e-3f);
}

TEST_F(ScrollViewTest, NormalisedPositionDrivesTheContentAndClampedStopsAtTheEdges) {
  Build();
  view->SetVerticalNormalizedPosition(0);  // the bottom: content moved up by 2400 - 800
  EXPECT_NEAR(content->anchoredPosition().y, 1600.0f, 0.01f);
  view->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition().y, 800.0f, 0.01f);
  view->movementType = ScrollMovement::Clamped;
  view->inertia = false;
  view->SetVerticalNormalizedPosition(0);
  input->Swipe(Px(0, 0), Px(0, 500), 0.2f);
  Step(30);
  EXPECT_NEAR(content->anchoredPosition().y, 1600.0f, 0.01f);
  // A tap on a row, without dragging, still clicks it.
  input->Tap(Px(0, 300));
  Step(5);
  EXPECT_EQ(clicked, 8);
}

TEST_F(ScrollViewTest, ScrollsWhileTheGameIsPaused) {
  Build();
  Time::SetTimeScale(0);
  input->Swipe(Px(0, -300), Px(0, 100), 0.1f);
  Step(20);
  EXPECT_GT(content->anchoredPosition().y, 300.0f);
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace netkick::testing
