#pragma once
// A scrolling viewport over a larger content rectangle: dragged by a pointer, coasting with
// inertia after release, pulled back elastically past its edges (or clamped at them), and
// addressable by a normalised position (0 = left/bottom, 1 = right/top) that a snapping strip
// can drive. It moves on real time, so lists still scroll while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollView : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  void OnDisable() override;
  void LateUpdate() override;

  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // the view's own rectangle when unset
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Elastic;
  float elasticity = 0.1f;       // seconds to settle back inside
  bool inertia = true;
  float decelerationRate = 0.135f;  // speed left after one second
  float scrollSensitivity = 30.0f;  // canvas units per wheel step
  Event<Vector2> onValueChanged;

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2(0); }
  bool dragging() const { return dragging_; }

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 private:
  struct Bounds {
    Vector2 min{0, 0}, max{0, 0};
    Vector2 size() const { return max - min; }
  };
  RectTransform* view() const;
  Rect viewRect() const;
  Bounds contentBounds() const;  // in the viewport's space, padded to at least the view size
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentPosition(Vector2 p);
  void SetNormalized(int axis, float value);
  bool LocalPoint(Vector2 screen, Vector2& local) const;

  bool dragging_ = false;
  Vector2 velocity_{0, 0};
  Vector2 pointerStart_{0, 0}, contentStart_{0, 0};
  Vector2 prevPosition_{0, 0};
  bool hasPrev_ = false;
};

}  // namespace engine
