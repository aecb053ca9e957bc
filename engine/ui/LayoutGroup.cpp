/*
 * Places the children of linear and grid groups and sizes objects to their content. Enabled groups
 * and fitters sit in two shared lists, which RunLayoutGroups works through. PreferredSize and
 * Arrange both take their children from LayoutChildren, and both use ChildSize in a linear group
 * or cellSize in a grid, so what is measured matches what is placed. A group's fitter has to run
 * before its Arrange, which reads the fitted rectangle.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
// Holds plain pointers that OnEnable adds and OnDisable erases, so a group must be disabled before
// it is freed.
std::vector<LayoutGroup*>& Groups() {
  static std::vector<LayoutGroup*> groups;
  return groups;
}
std::vector<ContentSizeFitter*>& Fitters() {
  static std::vector<ContentSizeFitter*> fitters;
  return fitters;
}
int Depth(const Component& c) {
  int d = 0;
  for (const Transform* t = c.transform().Parent(); t; t = t->Parent()) ++d;
  return d;
}

// Children are placed from the group's top-left corner, in its local space.
void PlaceChild(RectTransform* child, Vector2 topLeft, Vector2 size) {
  // With both anchors on one corner, the size delta is the child's full size. This replaces
  // whatever anchors, size and position the child had.
  child->SetAnchors({0, 1}, {0, 1});
  child->SetSizeDelta(size);
  // The position is that of the pivot: top left (10, -5), size (100, 40) and a central pivot give
  // (60, -25).
  Vector2 p = child->pivot();
  child->SetAnchoredPosition({topLeft.x + p.x * size.x, topLeft.y - (1 - p.y) * size.y});
}
}  // namespace

LayoutGroup::LayoutGroup() { UISystem::Get(); }

void LayoutGroup::OnEnable() {
  auto& g = Groups();
  if (std::find(g.begin(), g.end(), this) == g.end()) g.push_back(this);
}

void LayoutGroup::OnDisable() { std::erase(Groups(), this); }

int LayoutGroup::depth() const { return Depth(*this); }

// Keeps the order of the transform's children, which decides their places. A disabled
// LayoutElement has no say, so its ignoreLayout does not count.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* c : transform().Children()) {
    SceneObject& o = c->Object();
    if (!o.activeSelf() || o.destroyed()) continue;
    if (auto* e = o.GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
    if (RectTransform* rt = RectTransform::Of(o)) out.push_back(rt);
  }
  return out;
}

Vector2 LayoutGroup::ChildSize(RectTransform* child) {
  Vector2 s = child->rect().size();
  if (auto* e = child->Object().GetComponent<LayoutElement>(); e && e->enabled()) {
    // A negative preference keeps the child's present size on that axis; zero is a real size.
    if (e->preferredWidth >= 0) s.x = e->preferredWidth;
    if (e->preferredHeight >= 0) s.y = e->preferredHeight;
  }
  return s;
}

Vector2 LinearLayoutGroup::PreferredSize() {
  // Indexes into Vector2: 0 is x and 1 is y, so the same sums serve rows and columns.
  int along = vertical_ ? 1 : 0, across = 1 - along;
  Vector2 total(0);
  auto kids = LayoutChildren();
  for (RectTransform* c : kids) {
    Vector2 s = ChildSize(c);
    total[along] += s[along];
    total[across] = std::max(total[across], s[across]);
  }
  // Three children 40 high with spacing 10 need 120 + 20. The empty check matters because size() -
  // 1 would wrap round at zero.
  if (!kids.empty()) total[along] += spacing * static_cast<float>(kids.size() - 1);
  return total + Vector2(padding.left + padding.right, padding.top + padding.bottom);
}

void LinearLayoutGroup::Arrange() {
  RectTransform* self = GetComponent<RectTransform>();
  if (!self) return;
  Rect r = self->rect();
  Vector2 inner(r.width - padding.left - padding.right, r.height - padding.top - padding.bottom);
  Vector2 need = PreferredSize() - Vector2(padding.left + padding.right, padding.top + padding.bottom);
  int along = vertical_ ? 1 : 0, across = 1 - along;
  // Free room along the axis shifts the whole run by the alignment.
  float slack = std::max(0.0f, inner[along] - need[along]);
  // Alignment y is 1 at the top and x is 0 at the left. With 60 to spare, a y of 0.5 starts the
  // run 30 down; content that is too long has no slack and runs over at the far end.
  float offset = vertical_ ? slack * (1 - childAlignment.y) : slack * childAlignment.x;
  Vector2 origin(r.xMin() + padding.left, r.yMax() - padding.top);
  float cursor = offset;
  for (RectTransform* c : LayoutChildren()) {
    Vector2 size = ChildSize(c);
    if (childForceExpandAcross) size[across] = inner[across];
    // Negative when the child is larger than the room across; central alignment then lets it stick
    // out equally on both sides.
    float crossFree = inner[across] - size[across];
    Vector2 topLeft = origin;
    if (vertical_) {
      topLeft.x += crossFree * childAlignment.x;
      topLeft.y -= cursor;
    } else {
      topLeft.x += cursor;
      topLeft.y -= crossFree * (1 - childAlignment.y);
    }
    // The group's local space is around its pivot; children's anchor is its top-left corner.
    PlaceChild(c, topLeft - Vector2(r.xMin(), r.yMax()), size);
    cursor += size[along] + spacing;
  }
}

int GridLayoutGroup::ColumnCount() const {
  if (columns > 0) return columns;
  const RectTransform* self = GetComponent<RectTransform>();
  float inner = self ? self->rect().width - padding.left - padding.right : cellSize.x;
  // Adding one gap to the width gives each column its own gap: 320 wide with cells of 100 and gaps
  // of 10 is 330 / 110 = 3 columns. The small addend stops rounding error from losing a column
  // that just fits.
  return std::max(1, static_cast<int>(std::floor((inner + cellSpacing.x) / (cellSize.x + cellSpacing.x) + 1e-4f)));
}

Vector2 GridLayoutGroup::PreferredSize() {
  int n = static_cast<int>(LayoutChildren().size());
  // Fewer children than columns measure only as wide as they need, though an empty grid still
  // counts one column.
  int cols = std::min(ColumnCount(), std::max(n, 1));
  // Rounds up: 7 children in 3 columns make 3 rows.
  int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  Vector2 size(cols * cellSize.x + (cols - 1) * cellSpacing.x, rows * cellSize.y + std::max(0, rows - 1) * cellSpacing.y);
  return size + Vector2(padding.left + padding.right, padding.top + padding.bottom);
}

void GridLayoutGroup::Arrange() {
  RectTransform* self = GetComponent<RectTransform>();
  if (!self) return;
  int cols = ColumnCount(), i = 0;
  for (RectTransform* c : LayoutChildren()) {
    int col = i % cols, row = i / cols;
    Vector2 topLeft(padding.left + col * (cellSize.x + cellSpacing.x), -padding.top - row * (cellSize.y + cellSpacing.y));
    PlaceChild(c, topLeft, cellSize);
    ++i;
  }
}

void ContentSizeFitter::OnEnable() {
  auto& f = Fitters();
  if (std::find(f.begin(), f.end(), this) == f.end()) f.push_back(this);
}

void ContentSizeFitter::OnDisable() { std::erase(Fitters(), this); }

void ContentSizeFitter::Fit() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  // Starts from the present size, so an object with neither an enabled group nor a text keeps it.
  Vector2 want = rt->rect().size();
  if (auto* g = GetComponent<LayoutGroup>(); g && g->enabled())
    want = g->PreferredSize();
  else if (auto* t = GetComponent<Text>())
    want = t->preferredSize();
  Vector2 size = rt->rect().size();
  if (horizontalFit == FitMode::PreferredSize) size.x = want.x;
  if (verticalFit == FitMode::PreferredSize) size.y = want.y;
  rt->SetSize(size);
}

void RunLayoutGroups() {
  // Fitters of plain objects (a label that grows with its text) first; those on groups run
  // with their group.
  for (ContentSizeFitter* f : Fitters())
    if (f->isActiveAndEnabled() && !f->GetComponent<LayoutGroup>()) f->Fit();
  auto& all = Groups();
  if (all.empty()) return;
  // Sorting a separate list leaves the shared one in its order of registration.
  std::vector<LayoutGroup*> groups;
  for (LayoutGroup* g : all)
    if (g->isActiveAndEnabled()) groups.push_back(g);
  // Deepest first: a nested list knows its size before the list around it measures it.
  std::stable_sort(groups.begin(), groups.end(), [](LayoutGroup* a, LayoutGroup* b) { return a->depth() > b->depth(); });
  for (LayoutGroup* g : groups) {
    if (auto* f = g->GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Fit();
    g->Arrange();
  }
}

}  // namespace engine
