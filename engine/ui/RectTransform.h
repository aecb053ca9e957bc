#pragma once
// The rectangle of a UI object: anchors in the parent's rectangle, a pivot, an anchored
// position and a size delta, in canvas units. The computed rectangle is cached and recomputed
// lazily when this rectangle, an ancestor, the object's transform (rotation, scale) or the
// canvas (screen size, scale factor) changed.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Math.h"
#include "engine/core/Screen.h"
#include "engine/ui/Affine2D.h"

namespace engine {

class Canvas;
class Graphic;
class CanvasGroup;
class Mask;

class RectTransform : public Component {
 public:
  RectTransform();
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);
  // Sets the rectangle's size whatever the anchors (the size delta absorbs the difference).
  void SetSize(Vector2 size);
  // Anchors, pivot, position and size in one call: the usual way builders place a widget.
  void Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);
  // Fills the parent, inset by `left, bottom, right, top` canvas units.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // Local rectangle around the pivot, in canvas units.
  Rect rect() const;
  // Axis-aligned rectangle in canvas units (origin at the canvas's bottom-left corner) and in
  // screen pixels (origin bottom-left).
  Rect canvasRect() const;
  Rect screenRect() const;
  const Affine2D& localToScreen() const;
  // Pivot position in screen pixels; setting it moves the anchored position.
  Vector2 position() const;
  void SetPosition(Vector2 screen);
  // Pivot position in the parent rectangle's local space (relative to the parent's pivot).
  Vector3 localPosition() const;
  void SetLocalPosition(Vector3 local);

  bool ScreenToLocal(Vector2 screen, Vector2& local) const;
  Vector2 LocalToScreen(Vector2 local) const { return localToScreen().Apply(local); }
  bool ContainsScreenPoint(Vector2 screen) const;

  RectTransform* parentRect() const;
  Canvas* canvas() const;  // the root canvas above, or null
  float scaleFactor() const;
  // Lays out again, and tells the canvases above that their element lists are out of date.
  void MarkDirty();
  // Some layout input changed somewhere (a canvas's scale): every rectangle checks itself again.
  static void InvalidateAll() { ++epoch_; }

  // UI components of the same object, registered by themselves (one of each at most).
  Graphic* graphic() const { return graphic_; }
  CanvasGroup* group() const { return group_; }
  Mask* mask() const { return mask_; }

  // The object's rectangle, or null. Asked for every UI node every frame: remembered on the object.
  static RectTransform* Of(SceneObject& object) {
    if (Component* c = object.rectCache(); c && !c->destroyed()) return static_cast<RectTransform*>(c);
    return Find(object);
  }
  // A new scene object with a rectangle, under `parent` (a canvas or another rectangle).
  static RectTransform* Create(const std::string& name, RectTransform* parent = nullptr);

 private:
  // A UI component of this object takes its slot (adding the rectangle if the object has none);
  // false when another one holds it already.
  template <class T>
  static bool Claim(T* self, T* RectTransform::*slot, RectTransform*& out) {
    out = self->template GetComponent<RectTransform>();
    if (!out) out = self->Object().template AddComponent<RectTransform>();
    if (out->*slot && out->*slot != self) return false;
    out->*slot = self;
    return true;
  }
  template <class T>
  static void Release(T* self, T* RectTransform::*slot) {
    if (RectTransform* rt = self->template GetComponent<RectTransform>(); rt && rt->*slot == self) rt->*slot = nullptr;
  }
  friend class Graphic;
  friend class CanvasGroup;
  friend class Mask;
  friend class Canvas;
  // Inline, the check that nothing changed, as it nearly always holds; Refresh does the rest.
  void EnsureUpToDate() const {
    if (Screen::width() != screenW_ || Screen::height() != screenH_) {
      screenW_ = Screen::width();
      screenH_ = Screen::height();
      ++epoch_;
    }
    // Nothing anywhere changed since our last check, and our transform (which also moves with
    // its ancestors' transforms) did not either.
    if (!dirty_ && checkedEpoch_ == epoch_ && transformVersion_ == transform().version()) return;
    Refresh();
  }
  void Refresh() const;
  static RectTransform* Find(SceneObject& object);
  void Recompute(const RectTransform* parent) const;

  Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0, 0}, sizeDelta_{100, 100};

  mutable bool dirty_ = true;
  static inline uint64_t epoch_ = 1;  // bumped by every change of any rectangle or canvas
  static inline int screenW_ = 0, screenH_ = 0;  // the screen at the last check
  mutable uint64_t checkedEpoch_ = 0;
  mutable uint64_t stamp_ = 0;           // bumped at each recompute
  mutable uint64_t parentStamp_ = 0;     // parent's stamp at our last recompute
  mutable unsigned long long transformVersion_ = ~0ull;
  mutable const Transform* cachedParentTransform_ = nullptr;
  mutable Ref<RectTransform> cachedParent_;
  mutable uint64_t parentSearched_ = ~0ull;  // the engine's components version at the last search
  mutable Rect rect_;
  mutable Affine2D toScreen_;
  // The transform's turn and scale at the last recompute (the canvas's own stay unread).
  mutable Quaternion turnSeen_{0, 0, 0, 0};
  mutable Vector3 scaleSeen_{0, 0, 0};
  mutable Vector2 pivotInParent_{0, 0};

  Graphic* graphic_ = nullptr;
  CanvasGroup* group_ = nullptr;
  Mask* mask_ = nullptr;
  Canvas* canvas_ = nullptr;  // set when a Canvas sits on this object
};

}  // namespace engine
