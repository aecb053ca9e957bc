#pragma once
// Automatic placement of an object's children: in a column, in a row, or in a grid of equal
// cells, with padding and spacing. A ContentSizeFitter on the same object sizes it to what the
// children need (a scroll list's content that grows with its rows). Layout runs in every UI
// refresh, deepest groups first, before hit tests and drawing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Per-child overrides: leave the child out of its parent's layout, or give it a preferred size.
class LayoutElement : public Component {
 public:
  bool WantsUpdate() const override { return false; }
  bool ignoreLayout = false;
  float preferredWidth = -1, preferredHeight = -1;  // -1: the child's own size
};

class LayoutGroup : public Component {
 public:
  LayoutGroup();
  bool WantsUpdate() const override { return false; }
  void OnEnable() override;
  void OnDisable() override;

  Padding padding;
  float spacing = 0;
  // Where the children sit when they need less room than the group has: (0, 1) top-left,
  // (0.5, 0.5) centre, (1, 0) bottom-right.
  Vector2 childAlignment{0, 1};

  // Size the children need, padding included (canvas units).
  virtual Vector2 PreferredSize() = 0;
  // Places the children in the group's current rectangle.
  virtual void Arrange() = 0;

  std::vector<RectTransform*> LayoutChildren() const;  // active, not ignored, in order
  static Vector2 ChildSize(RectTransform* child);
  int depth() const;
};

// A column (vertical) or a row (horizontal).
class LinearLayoutGroup : public LayoutGroup {
 public:
  explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}
  // Stretch every child across the group (its width in a column, its height in a row).
  bool childForceExpandAcross = true;
  Vector2 PreferredSize() override;
  void Arrange() override;

 private:
  bool vertical_;
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

// Equal cells filled row by row from the top-left; `columns` fixes the count per row (0: as
// many as fit the group's width).
class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cellSize{100, 100};
  Vector2 cellSpacing{0, 0};
  int columns = 0;
  Vector2 PreferredSize() override;
  void Arrange() override;
  int ColumnCount() const;
};

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
 public:
  bool WantsUpdate() const override { return false; }
  void OnEnable() override;
  void OnDisable() override;
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::PreferredSize;
  // Sizes the object to its layout group's preferred size, or its text's.
  void Fit();
};

// Runs every enabled group of the current engine (the UI system calls it before each refresh).
void RunLayoutGroups();

}  // namespace engine
