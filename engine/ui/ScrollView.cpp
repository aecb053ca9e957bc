/*
 * Moves a content rectangle behind a view by dragging, wheel, gliding and springing back. The drag
 * and wheel handlers and the frame step each propose an anchored position, use CalculateOffset to
 * find the gap it would leave at an edge, and hand the result to SetContentPosition, which holds
 * locked axes still and reports changes. LateUpdate measures velocity during a drag and spends it
 * after the release.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Past the edge the content follows the finger less and less: a rubber band.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result approaches viewSize but never passes it: in a view of 100, pulling 100 too far
  // shows about 35.5.
  return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target (the usual game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // The step reached or passed the target, so it lands exactly there and stops instead of swinging
  // back.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

}  // namespace

RectTransform* ScrollView::view() const { return viewport ? viewport : GetComponent<RectTransform>(); }

Rect ScrollView::viewRect() const {
  RectTransform* v = view();
  return v ? v->rect() : Rect();
}

bool ScrollView::LocalPoint(Vector2 screen, Vector2& local) const {
  RectTransform* v = view();
  return v && v->ScreenToLocal(screen, local);
}

ScrollView::Bounds ScrollView::contentBounds() const {
  Bounds b;
  RectTransform* v = view();
  if (!content || !v) return b;
  Affine2D inv;
  if (!v->localToScreen().Invert(inv)) return b;
  // Content corners go to the screen and back into the view's local space, so both rectangles
  // compare in the same units.
  Rect r = (inv * content->localToScreen()).Bounds(content->rect());
  b.min = r.min();
  b.max = r.max();
  // Content smaller than the view is padded around its pivot, so it rests where its pivot says.
  Rect vr = viewRect();
  Vector2 pivot = content->pivot();
  for (int a = 0; a < 2; ++a) {
    // For a view of 100 and content of 60 with pivot 1, the minimum drops by 40 and the maximum
    // stays.
    float excess = vr.size()[a] - (b.max[a] - b.min[a]);
    if (excess > 0) {
      b.min[a] -= excess * pivot[a];
      b.max[a] += excess * (1 - pivot[a]);
    }
  }
  return b;
}

Vector2 ScrollView::CalculateOffset(Vector2 delta) const {
  Vector2 offset(0);
  if (movementType == ScrollMovement::Unrestricted || !content) return offset;
  Bounds b = contentBounds();
  Rect vr = viewRect();
  bool axes[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    float lo = b.min[a] + delta[a], hi = b.max[a] + delta[a];
    // A positive gap at the low edge gives a negative correction, one at the high edge a positive
    // one. The small tolerance keeps rounding noise from counting as a gap.
    if (lo > vr.min()[a] + 1e-3f)
      offset[a] = vr.min()[a] - lo;
    else if (hi < vr.max()[a] - 1e-3f)
      offset[a] = vr.max()[a] - hi;
  }
  return offset;
}

void ScrollView::SetContentPosition(Vector2 p) {
  if (!content) return;
  Vector2 cur = content->anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p == cur) return;
  content->SetAnchoredPosition(p);
  onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollView::normalizedPosition() const {
  Vector2 out(0);
  if (!content) return out;
  Bounds b = contentBounds();
  Rect vr = viewRect();
  for (int a = 0; a < 2; ++a) {
    // 0 means the low edges meet, 1 the high edges. Without hidden length the division is avoided
    // and the answer is one of those two ends.
    float hidden = b.size()[a] - vr.size()[a];
    if (hidden <= 1e-3f)
      out[a] = vr.min()[a] > b.min[a] + 1e-3f ? 1.0f : 0.0f;
    else
      out[a] = (vr.min()[a] - b.min[a]) / hidden;
  }
  return out;
}

void ScrollView::SetNormalizedPosition(Vector2 p) {
  SetNormalized(0, p.x);
  SetNormalized(1, p.y);
}

void ScrollView::SetNormalized(int axis, float value) {
  if (!content) return;
  Bounds b = contentBounds();
  Rect vr = viewRect();
  float hidden = b.size()[axis] - vr.size()[axis];
  // The inverse of normalizedPosition: with the view's minimum at 0, 200 units hidden and value
  // 0.25, the content's minimum belongs at -50.
  float wantedMin = vr.min()[axis] - value * hidden;
  Vector2 pos = content->anchoredPosition();
  float moved = pos[axis] + wantedMin - b.min[axis];
  if (std::abs(moved - pos[axis]) < 1e-4f) return;
  pos[axis] = moved;
  content->SetAnchoredPosition(pos);
  velocity_[axis] = 0;
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = Vector2(0);
  // Without this, the first frame after enabling could measure velocity against a position from
  // before the pause.
  hasPrev_ = false;
}

// A press stops a gliding list even if no drag follows.
void ScrollView::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2(0); }

void ScrollView::OnBeginDrag(PointerEventData& e) {
  if (!content || !LocalPoint(e.position, pointerStart_)) return;
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollView::OnDrag(PointerEventData& e) {
  if (!dragging_ || !content) return;
  Vector2 local;
  if (!LocalPoint(e.position, local)) return;
  // Measured from the start of the drag, not the last event, so clamping and rubber banding do not
  // build up as drift.
  Vector2 pos = contentStart_ + (local - pointerStart_);
  Vector2 offset = CalculateOffset(pos - content->anchoredPosition());
  // This puts the content back at the edge; the elastic case below then lets out part of the
  // excess.
  pos += offset;
  if (movementType == ScrollMovement::Elastic) {
    Rect vr = viewRect();
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0) pos[a] -= RubberDelta(offset[a], vr.size()[a]);
  }
  SetContentPosition(pos);
}

void ScrollView::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollView::OnScroll(PointerEventData& e) {
  if (!content) return;
  Vector2 d = e.scrollDelta;
  // A view that scrolls along one axis also accepts a wheel movement that is mainly along the
  // other.
  if (vertical && !horizontal && std::abs(d.x) > std::abs(d.y)) d.y = d.x;
  if (horizontal && !vertical && std::abs(d.y) > std::abs(d.x)) d.x = d.y;
  d.y = -d.y;  // the wheel rolled up shows what is above
  Vector2 pos = content->anchoredPosition() + d * scrollSensitivity;
  if (movementType == ScrollMovement::Clamped) pos += CalculateOffset(pos - content->anchoredPosition());
  SetContentPosition(pos);
}

void ScrollView::LateUpdate() {
  if (!content) return;
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset(Vector2(0));
  if (!dragging_ && dt > 0 && (offset != Vector2(0) || velocity_ != Vector2(0))) {
    Vector2 pos = content->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      if (movementType == ScrollMovement::Elastic && offset[a] != 0) {
        float speed = velocity_[a];
        // The target is recomputed each frame as the position plus the remaining gap, which is the
        // edge itself.
        pos[a] = SmoothDamp(pos[a], pos[a] + offset[a], speed, elasticity, dt);
        if (std::abs(speed) < 1) speed = 0;
        velocity_[a] = speed;
      } else if (inertia) {
        // The rate is the share of speed left after one second, whatever the frame rate: at 0.25,
        // half a second leaves half.
        velocity_[a] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
        pos[a] += velocity_[a] * dt;
      } else {
        velocity_[a] = 0;
      }
    }
    if (movementType == ScrollMovement::Clamped) pos += CalculateOffset(pos - content->anchoredPosition());
    SetContentPosition(pos);
  }
  if (dragging_ && inertia && dt > 0 && hasPrev_) {
    Vector2 v = (content->anchoredPosition() - prevPosition_) / dt;
    // Blending smooths out uneven pointer events: a 0.02 s frame takes 20% of the new velocity,
    // and one of 0.1 s or more takes all of it.
    velocity_ = glm::mix(velocity_, v, std::min(1.0f, dt * 10));
  }
  // Recorded after any movement above, so the next frame's difference covers just what happened
  // since.
  prevPosition_ = content->anchoredPosition();
  hasPrev_ = true;
}

}  // namespace engine
