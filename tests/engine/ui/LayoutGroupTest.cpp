/*
 * Lays out children under a column and a grid and compares the resulting rectangles with sums
 * worked out by hand. The layout components are set up first, then one Step runs the layout, and
 * only after it are sizes and screen rectangles read. Screen y grows upward, so the first row or
 * card touches the top at yMax and later ones go down from there.
 */
#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace netkick::testing {
namespace {

class LayoutGroupTest : public UITest {
 protected:
  RectTransform* Child(RectTransform* parent, Vector2 size) {
    auto* c = RectTransform::Create("Item", parent);
    c->SetSizeDelta(size);
    return c;
  }
};

TEST_F(LayoutGroupTest, AColumnStacksItsRowsAndItsFitterGrowsTheContent) {
  Canvas* canvas = MakeCanvas();
  auto* content = MakeRect("Content", &canvas->rectTransform(), {0, 0}, {600, 100});
  content->SetPivot({0.5f, 1});
  auto* column = content->Object().AddComponent<VerticalLayoutGroup>();
  column->padding = {10, 10, 20, 20};
  column->spacing = 5;
  content->Object().AddComponent<ContentSizeFitter>();
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 4; ++i) rows.push_back(Child(content, {100, 50}));
  rows[2]->Object().SetActive(false);  // inactive children take no room
  Step();
  // Three active rows count, not four: 20 + 150 + 10 + 20 = 200, up from the 100 given at the
  // start.
  EXPECT_NEAR(content->rect().height, 20 + 3 * 50 + 2 * 5 + 20, 1e-3f);
  Rect top = content->screenRect();
  EXPECT_NEAR(rows[0]->screenRect().yMax(), top.yMax() - 20, 1e-3f);
  EXPECT_NEAR(rows[0]->screenRect().width, 580, 1e-3f);  // stretched across, inside the padding
  EXPECT_NEAR(rows[0]->screenRect().x, top.x + 10, 1e-3f);
  // Row 3 follows row 1 directly, with one spacing, because row 2 is inactive.
  EXPECT_NEAR(rows[3]->screenRect().yMax(), rows[1]->screenRect().yMin() - 5, 1e-3f);
}

TEST_F(LayoutGroupTest, AGridFillsRowsFromTheTopLeft) {
  Canvas* canvas = MakeCanvas();
  auto* area = MakeRect("Cards", &canvas->rectTransform(), {0, 0}, {700, 800});
  auto* grid = area->Object().AddComponent<GridLayoutGroup>();
  grid->cellSize = {200, 300};
  grid->cellSpacing = {20, 10};
  std::vector<RectTransform*> cards;
  // Children start at 1x1, so the card sizes checked below can only come from cellSize.
  for (int i = 0; i < 5; ++i) cards.push_back(Child(area, {1, 1}));
  Step();
  EXPECT_EQ(grid->ColumnCount(), 3);  // 3 x 200 + 2 x 20 fits 700, 4 do not
  Rect r = area->screenRect();
  EXPECT_EQ(cards[0]->screenRect(), Rect(r.x, r.yMax() - 300, 200, 300));
  // Third column: 2 x (200 + 20) = 440.
  EXPECT_EQ(cards[2]->screenRect(), Rect(r.x + 440, r.yMax() - 300, 200, 300));
  // The fourth card wraps to the second row, whose lower edge is 300 + 10 + 300 = 610 below the
  // top.
  EXPECT_EQ(cards[3]->screenRect(), Rect(r.x, r.yMax() - 610, 200, 300));
  EXPECT_EQ(grid->PreferredSize(), Vector2(640, 610));
}

}  // namespace
}  // namespace netkick::testing
