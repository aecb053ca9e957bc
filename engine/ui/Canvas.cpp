#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
std::vector<std::string>& SortingLayers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}
int LayerIndex(const std::string& name) {
  auto& layers = SortingLayers();
  auto it = std::find(layers.begin(), layers.end(), name);
  return it == layers.end() ? 0 : static_cast<int>(it - layers.begin());
}
Rect Intersect(const Rect& a, const Rect& b) {
  if (a.width <= 0) return b;
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // An empty intersection still clips everything: keep a tiny positive width off-screen.
  if (x1 <= x0 || y1 <= y0) return Rect(-2, -2, 1e-3f, 1e-3f);
  return Rect(x0, y0, x1 - x0, y1 - y0);
}
bool Flat(const Affine2D& m) { return m.a == 0 && m.b == 0 && m.c == 0 && m.d == 0; }
}  // namespace

Canvas::Canvas() { UISystem::Get(); }

void Canvas::Awake() {
  rect_ = GetComponent<RectTransform>();
  if (!rect_) rect_ = Object().AddComponent<RectTransform>();
  rect_->canvas_ = this;
  rect_->MarkDirty();
}

// A canvas inside another takes its subtree from the outer one's list, or gives it back.
void Canvas::OnEnable() {
  UISystem::Get()->Register(this);
  MarkChanged(rectTransform());
}
void Canvas::OnDisable() {
  UISystem::Get()->Unregister(this);
  MarkChanged(rectTransform());
}
void Canvas::OnDestroy() {
  if (RectTransform* r = GetComponent<RectTransform>()) {
    MarkChanged(*r);
    if (r->canvas_ == this) r->canvas_ = nullptr;
  }
}

void Canvas::MarkChanged(const RectTransform& rt) {
  for (const RectTransform* r = &rt; r; r = r->parentRect())
    if (r->canvas_) ++r->canvas_->changes_;
}

void Canvas::MarkChanged(SceneObject& object) {
  if (RectTransform* rt = RectTransform::Of(object)) MarkChanged(*rt);
}

uint64_t Canvas::ChangesAbove() const {
  uint64_t sum = 0;
  for (const RectTransform* r = &rectTransform(); r; r = r->parentRect())
    if (r->canvas_) sum += r->canvas_->changes_;
  return sum;
}

Canvas::Seen Canvas::Now() const {
  return {true, ChangesAbove(), Transform::parentChanges(), scaleChanges_, Screen::width(), Screen::height()};
}

void Canvas::SetSortingLayer(const std::string& name) {
  auto& layers = SortingLayers();
  if (std::find(layers.begin(), layers.end(), name) == layers.end()) {
    Console::Log("UI: sorting layer \"" + name + "\" added above the others");
    layers.push_back(name);
  }
  sortingLayer_ = name;
  // Layers are only ever added, so the index stays right.
  layerIndex_ = LayerIndex(name);
}

int Canvas::effectiveOrder() const { return layerIndex_ * 100000 + sortOrder_; }

RectTransform& Canvas::rectTransform() const {
  return rect_ ? *rect_ : *Object().GetComponent<RectTransform>();
}

Vector2 Canvas::size() const { return rectTransform().rect().size(); }

float Canvas::ComputeScale(Vector2 screen, Vector2 reference, float match) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  float m = Clamp01(match);
  float logW = std::log2(screen.x / reference.x), logH = std::log2(screen.y / reference.y);
  return std::exp2(logW + (logH - logW) * m);
}

void Canvas::UpdateScale() {
  int w = Screen::width(), h = Screen::height();
  // Asked by every collection and by the root rectangle's checks: the logarithms only when an
  // input changed.
  const ScaleInputs in{w, h, scaleMode, referenceResolution, matchWidthOrHeight, constantScaleFactor};
  if (in == scaleInputs_) return;
  scaleInputs_ = in;
  float s = scaleMode == CanvasScaleMode::ScaleWithScreenSize
                ? ComputeScale(Vector2(w, h), referenceResolution, matchWidthOrHeight)
                : (constantScaleFactor > 0 ? constantScaleFactor : 1.0f);
  scale_ = s;
  if (w != lastW_ || h != lastH_ || s != lastScale_) {
    lastW_ = w;
    lastH_ = h;
    lastScale_ = s;
    ++stamp_;
    ++scaleChanges_;
    RectTransform::InvalidateAll();
  }
}

void Canvas::Collect() {
  const bool onlyRaycastable = Engine::Current().config().headless && CanvasGroup::ignoringParents() == 0;
  UpdateScale();
  if (onlyRaycastable == onlyRaycastable_ && Now() == seen_) {
    // The same elements; the draw list is still built again, as graphics change their looks freely.
    listStale_ = true;
    return;
  }
  CollectAll(onlyRaycastable);
}

void Canvas::CollectAll(bool onlyRaycastable) {
  seen_ = Now();
  ++collections_;
  elements_.clear();
  listStale_ = true;
  onlyRaycastable_ = onlyRaycastable;
  RectTransform& root = rectTransform();
  root.EnsureUpToDate();
  CollectNode(root, Rect(), 1.0f, true);
}

void Canvas::CollectNode(RectTransform& rt, Rect clip, float alpha, bool raycastable) {
  rt.EnsureUpToDate();
  if (CanvasGroup* group = rt.group(); group && group->enabled()) {
    alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
    raycastable = group->ignoreParentGroups() ? group->blocksRaycasts() : raycastable && group->blocksRaycasts();
  }
  // Headless the element lists serve hit tests only, which pass over what takes no rays, and
  // over a rectangle squashed to nothing (a screen scaled away): no point maps back into it,
  // nor into anything under it, as their maps are the same zeros times their own.
  if (onlyRaycastable_ && (!raycastable || Flat(rt.toScreen_))) return;
  // Up to date since the call above: the rectangle is read without checking again, and only
  // by nodes that draw or clip (most are bare containers).
  Graphic* g = rt.graphic();
  const bool drawn = g && g->enabled() && !g->destroyed();
  Mask* m = rt.mask();
  const bool clips = m && m->enabled();
  if (drawn || clips) {
    const Rect screen = rt.toScreen_.Bounds(rt.rect_);
    if (drawn) elements_.push_back({g, screen, clip, alpha, raycastable});
    if (clips) clip = Intersect(clip, screen);
  }
  for (Transform* child : rt.transform().Children()) {
    SceneObject& o = child->Object();
    if (!o.activeSelf() || o.destroyed()) continue;
    RectTransform* crt = RectTransform::Of(o);
    // A canvas inside this one draws its own subtree, at its own sort order.
    if (!crt || (crt->canvas_ && crt->canvas_->enabled())) continue;
    CollectNode(*crt, clip, alpha, raycastable);
  }
}

void Canvas::ForgetGraphic(Graphic* g) {
  std::erase_if(elements_, [g](const CanvasElement& e) { return e.graphic == g; });
}

// Deferred destruction runs after the lists are submitted and before they are drawn.
Canvas::~Canvas() { Overlay::Withdraw(&list_); }

const DrawList2D& Canvas::drawList() const {
  drawListWanted_ = true;
  if (listStale_) {
    auto* self = const_cast<Canvas*>(this);
    // The last collection left out what takes no rays; a draw list needs it.
    if (onlyRaycastable_) {
      self->UpdateScale();
      self->CollectAll(false);
    }
    self->BuildDrawList();
  }
  return list_;
}

void Canvas::BuildDrawList() {
  listStale_ = false;
  list_.Clear();
  list_.sortOrder = effectiveOrder();
  MeshBuilder mb(list_);
  for (const CanvasElement& e : elements_) {
    if (e.alpha <= 0) continue;
    mb.Begin(e.graphic->rectTransform(), e.clip, e.alpha);
    e.graphic->Populate(mb);
  }
}

}  // namespace engine
