#include "engine/ui/RectTransform.h"

#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
uint64_t g_nextStamp = 0;

// The turn and scale of a transform seen from the front: a turn about the vertical axis
// squashes the rectangle horizontally, as an orthographic camera would show it.
Affine2D RotationScale(const Transform& t) {
  Quaternion q = t.localRotation();
  Vector3 s = t.localScale();
  Vector3 x = q * Vector3(s.x, 0, 0);
  Vector3 y = q * Vector3(0, s.y, 0);
  return {x.x, x.y, y.x, y.y, 0, 0};
}
}  // namespace

RectTransform::RectTransform() = default;

void RectTransform::Awake() {
  // The canvases hear of turns and scales of the transform, the only parts of it a rectangle reads.
  static const bool hooked = (Transform::SetWatchHook([](Transform& t) {
                                if (RectTransform* rt = Of(t.Object())) Canvas::MarkChanged(*rt);
                              }),
                              true);
  (void)hooked;
  transform().Watch();
  Canvas::MarkChanged(*this);
}
// Shown or hidden, with everything under it.
void RectTransform::OnEnable() { Canvas::MarkChanged(*this); }
void RectTransform::OnDisable() { Canvas::MarkChanged(*this); }

void RectTransform::MarkDirty() {
  dirty_ = true;
  ++epoch_;
  Canvas::MarkChanged(*this);
}

// Setters that change nothing leave the layout clean: widgets may set the same values every frame.
void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  MarkDirty();
}
void RectTransform::SetPivot(Vector2 v) {
  if (v == pivot_) return;
  pivot_ = v;
  MarkDirty();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  if (v == anchoredPosition_) return;
  anchoredPosition_ = v;
  MarkDirty();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  MarkDirty();
}

void RectTransform::SetSize(Vector2 size) {
  const RectTransform* p = parentRect();
  Vector2 parentSize = p ? p->rect().size() : Vector2(Screen::width(), Screen::height());
  SetSizeDelta(size - (anchorMax_ - anchorMin_) * parentSize);
}

void RectTransform::Place(Vector2 amin, Vector2 amax, Vector2 piv, Vector2 pos, Vector2 size) {
  anchorMin_ = amin;
  anchorMax_ = amax;
  pivot_ = piv;
  anchoredPosition_ = pos;
  sizeDelta_ = size;
  MarkDirty();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {-(left + right), -(bottom + top)};
  // Keeps the edges at the insets whatever the pivot.
  anchoredPosition_ = {left * (1 - pivot_.x) - right * pivot_.x, bottom * (1 - pivot_.y) - top * pivot_.y};
  MarkDirty();
}

RectTransform* RectTransform::Find(SceneObject& object) {
  RectTransform* r = object.GetComponent<RectTransform>();
  object.SetRectCache(r);
  return r;
}

RectTransform* RectTransform::Create(const std::string& name, RectTransform* parent) {
  SceneObject* o = engine::CreateObject(name, parent ? &parent->transform() : nullptr);
  return o->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
  const Transform* pt = transform().Parent();
  // A parent without a rectangle (the object above a canvas) is searched again only once the
  // engine's components changed: the canvases ask for the chain above them every frame.
  if (pt == cachedParentTransform_ && (!pt || cachedParent_)) return cachedParent_.Get();
  const uint64_t version = Engine::HasCurrent() ? Engine::Current().componentsVersion() : ~0ull;
  if (pt != cachedParentTransform_ || version == ~0ull || version != parentSearched_) {
    cachedParentTransform_ = pt;
    cachedParent_ = pt ? Of(pt->Object()) : nullptr;
    parentSearched_ = version;
  }
  return cachedParent_.Get();
}

Canvas* RectTransform::canvas() const {
  const RectTransform* r = this;
  while (r) {
    const RectTransform* p = r->parentRect();
    if (!p) return r->canvas_;
    r = p;
  }
  return nullptr;
}

float RectTransform::scaleFactor() const {
  Canvas* c = canvas();
  return c ? c->scaleFactor() : 1.0f;
}

void RectTransform::Refresh() const {
  const Transform& t = transform();
  const RectTransform* parent = parentRect();
  if (parent) parent->EnsureUpToDate();
  bool stale = dirty_;
  if (transformVersion_ != t.version()) {
    // Only the transform's own turn and scale enter the rectangle: an animator that writes the
    // same values every frame (or a moving ancestor) leaves it, and so its whole subtree, as is.
    transformVersion_ = t.version();
    const Quaternion q = t.localRotation();
    const Vector3 scale = t.localScale();
    if (std::memcmp(&q, &turnSeen_, sizeof q) != 0 || std::memcmp(&scale, &scaleSeen_, sizeof scale) != 0) stale = true;
  }
  if (parent)
    stale = stale || parentStamp_ != parent->stamp_;
  else if (canvas_) {
    canvas_->UpdateScale();
    stale = stale || parentStamp_ != canvas_->layoutStamp();
  }
  if (stale) Recompute(parent);
  checkedEpoch_ = epoch_;
}

void RectTransform::Recompute(const RectTransform* parent) const {
  turnSeen_ = transform().localRotation();
  scaleSeen_ = transform().localScale();
  Rect parentRect;
  Affine2D parentToScreen;
  if (parent) {
    parentRect = parent->rect_;
    parentToScreen = parent->toScreen_;
    parentStamp_ = parent->stamp_;
  } else if (canvas_) {
    // A canvas covers the screen; its units are screen pixels divided by the scale factor.
    canvas_->UpdateScale();
    float s = canvas_->scaleFactor();
    Vector2 size = Vector2(Screen::width(), Screen::height()) / s;
    rect_ = Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y);
    toScreen_ = Affine2D::Translation(Vector2(Screen::width(), Screen::height()) * 0.5f) * Affine2D::Scale(s);
    pivotInParent_ = Vector2(0);
    parentStamp_ = canvas_->layoutStamp();
    transformVersion_ = transform().version();
    dirty_ = false;
    stamp_ = ++g_nextStamp;
    return;
  } else {
    // A rectangle outside any canvas lays out against the screen at scale 1.
    parentRect = Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    parentStamp_ = 0;
  }
  Vector2 amin = parentRect.min() + parentRect.size() * anchorMin_;
  Vector2 amax = parentRect.min() + parentRect.size() * anchorMax_;
  Vector2 size = (amax - amin) + sizeDelta_;
  Vector2 anchorRef = amin + (amax - amin) * pivot_;
  pivotInParent_ = anchorRef + anchoredPosition_;
  rect_ = Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
  transformVersion_ = transform().version();
  toScreen_ = parentToScreen * Affine2D::Translation(pivotInParent_) * RotationScale(transform());
  dirty_ = false;
  stamp_ = ++g_nextStamp;
}

Rect RectTransform::rect() const {
  EnsureUpToDate();
  return rect_;
}

const Affine2D& RectTransform::localToScreen() const {
  EnsureUpToDate();
  return toScreen_;
}

Rect RectTransform::screenRect() const {
  EnsureUpToDate();
  return toScreen_.Bounds(rect_);
}

Rect RectTransform::canvasRect() const {
  Rect r = screenRect();
  float s = scaleFactor();
  return Rect(r.x / s, r.y / s, r.width / s, r.height / s);
}

Vector2 RectTransform::position() const {
  EnsureUpToDate();
  return Vector2(toScreen_.tx, toScreen_.ty);
}

void RectTransform::SetPosition(Vector2 screen) {
  EnsureUpToDate();
  const RectTransform* parent = parentRect();
  if (!parent) {
    SetAnchoredPosition(anchoredPosition_ + (screen - position()) / scaleFactor());
    return;
  }
  Affine2D inv;
  if (!parent->localToScreen().Invert(inv)) return;
  SetAnchoredPosition(anchoredPosition_ + inv.Apply(screen) - pivotInParent_);
}

Vector3 RectTransform::localPosition() const {
  EnsureUpToDate();
  return Vector3(pivotInParent_, 0);
}

void RectTransform::SetLocalPosition(Vector3 local) {
  EnsureUpToDate();
  SetAnchoredPosition(anchoredPosition_ + Vector2(local) - pivotInParent_);
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
  Affine2D inv;
  if (!localToScreen().Invert(inv)) return false;
  local = inv.Apply(screen);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Vector2 local;
  return ScreenToLocal(screen, local) && rect_.Contains(local);
}

}  // namespace engine
