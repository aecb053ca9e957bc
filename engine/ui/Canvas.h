#pragma once
// A screen-space canvas: the root of a UI tree (a canvas inside another lays out in its parent
// but draws its own subtree at its own sort order, like a pop-up that must stay on top). Its scale rule maps the 1080x1920 reference
// layout onto the real screen; it keeps a list of its visible graphics in draw order (the same
// order answers hit tests, topmost last), collected again only after something under it
// changed, and fills its draw list from it each drawn frame.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class Graphic;
class RectTransform;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// One visible graphic as the last collection saw it.
struct CanvasElement {
  Graphic* graphic = nullptr;
  Rect bounds;          // screen pixels, for a quick miss in hit tests
  Rect clip;            // screen pixels; width 0 means no clipping
  float alpha = 1;      // product of the canvas groups above
  bool raycastable = true;  // no canvas group above lets rays through
};

class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080, 1920};
  // 0 matches the width, 1 the height, between blends them (logarithmically, so that a
  // screen twice as wide and half as high keeps the scale at 0.5).
  float matchWidthOrHeight = 0.5f;
  float constantScaleFactor = 1.0f;  // for ConstantPixelSize

  int sortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }
  const std::string& sortingLayerName() const { return sortingLayer_; }
  // Layers draw in the order they were first named; "Default" comes first. An unknown name
  // is added above the others.
  void SetSortingLayer(const std::string& name);
  int effectiveOrder() const;

  float scaleFactor() const { return scale_; }
  Vector2 size() const;  // canvas units
  RectTransform& rectTransform() const;

  // Layout and the element list, then the draw list. The UI system calls these each frame
  // (the draw list only when something draws; asking for it builds it from the last collection).
  // The element list is collected again only when something it reads changed: see MarkChanged.
  void Collect();
  void BuildDrawList();
  const std::vector<CanvasElement>& elements() const { return elements_; }
  // How many times the element list was collected from the tree (tests tell a canvas left alone).
  uint64_t collections() const { return collections_; }
  const DrawList2D& drawList() const;
  // Whether anyone asked for this canvas's draw list: headless, such a canvas keeps having it
  // built every frame (tests read them; the game never does).
  bool drawListWanted() const { return drawListWanted_; }
  void ForgetGraphic(Graphic* g);

  // Engine use: refreshes the scale from the screen and tells whether it changed.
  void UpdateScale();
  uint64_t layoutStamp() const { return stamp_; }

  static float ComputeScale(Vector2 screen, Vector2 reference, float match);

  // Something at or under `rt` changed that element lists read: its layout, its being shown, its
  // graphic, mask, group or canvas. Every canvas above it collects again (and, as they sum the
  // marks of the canvases above them, every canvas inside those). A parent change anywhere, a
  // new screen size or scale makes every canvas collect again too.
  static void MarkChanged(const RectTransform& rt);
  static void MarkChanged(SceneObject& object);  // the object's rectangle, if it has one

 private:
  void CollectAll(bool onlyRaycastable);
  void CollectNode(RectTransform& rt, Rect clip, float alpha, bool raycastable);
  RectTransform* rect_ = nullptr;
  int sortOrder_ = 0;
  std::string sortingLayer_ = "Default";
  int layerIndex_ = 0;  // of sortingLayer_, asked at every sort
  float scale_ = 1;
  struct ScaleInputs {
    int w = -1, h = -1;
    CanvasScaleMode mode{};
    Vector2 reference{0, 0};
    float match = -1, constant = -1;
    bool operator==(const ScaleInputs&) const = default;
  };
  ScaleInputs scaleInputs_;
  int lastW_ = -1, lastH_ = -1;
  float lastScale_ = -1;
  uint64_t stamp_ = 1;
  uint64_t ChangesAbove() const;
  // What the last collection saw.
  struct Seen {
    bool any = false;
    uint64_t changes = 0, parentChanges = 0, scaleChanges = 0;
    int screenW = 0, screenH = 0;
    bool operator==(const Seen&) const = default;
  };
  Seen Now() const;
  Seen seen_;
  uint64_t changes_ = 0;  // marks of things under this canvas
  uint64_t collections_ = 0;
  static inline uint64_t scaleChanges_ = 0;
  std::vector<CanvasElement> elements_;
  DrawList2D list_;
  bool listStale_ = true;
  bool onlyRaycastable_ = false;
  mutable bool drawListWanted_ = false;
};

}  // namespace engine
