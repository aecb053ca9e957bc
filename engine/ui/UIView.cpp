/*
 * Drives a view through its four states. Show and Hide stop the running tween, switch input,
 * announce the start, then either finish at once or hand over to Animate, whose completion calls
 * FinishShow or FinishHide. Both end in Settle, which fixes the final look and restores the rest
 * pose. Prepare must run before the group or rest pose is used, so Awake, Show and Hide call it
 * first. A static list of references lets Find reach views by name.
 */
#include "engine/ui/UIView.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
std::vector<Ref<UIView>>& Registry() {
  static std::vector<Ref<UIView>> views;
  return views;
}
}  // namespace

UIView::UIView() {
  // Registered from construction, so a view on an object that starts inactive is found too.
  auto& r = Registry();
  // Dead references are dropped only when another view is constructed, so Find and All must still
  // test each entry.
  std::erase_if(r, [](const Ref<UIView>& v) { return !v; });
  r.emplace_back(this);
}

void UIView::OnDestroy() { tween_.Kill(); }

const std::string& UIView::viewName() const { return nameSet_ ? name_ : Object().name(); }
void UIView::SetViewName(std::string name) {
  name_ = std::move(name);
  nameSet_ = true;
}

UIView* UIView::Find(const std::string& name) {
  // Entries are in construction order, so of two live views with the same name the one built first
  // wins.
  for (auto& ref : Registry())
    if (UIView* v = ref.Get(); v && !v->destroyed() && v->viewName() == name) return v;
  Console::Warning("UI: no view named \"" + name + "\"");
  return nullptr;
}

bool UIView::ShowView(const std::string& name, bool instant) {
  UIView* v = Find(name);
  if (v) v->Show(instant);
  return v != nullptr;
}

bool UIView::HideView(const std::string& name, bool instant) {
  UIView* v = Find(name);
  if (v) v->Hide(instant);
  return v != nullptr;
}

std::vector<UIView*> UIView::All() {
  std::vector<UIView*> out;
  for (auto& ref : Registry())
    if (UIView* v = ref.Get(); v && !v->destroyed()) out.push_back(v);
  return out;
}

void UIView::Prepare() {
  // The rest pose is read from the live transform, so it is taken once: a second read halfway
  // through a slide would make the displaced position the new home.
  if (prepared_) return;
  prepared_ = true;
  group_ = GetComponent<CanvasGroup>();
  if (!group_) group_ = Object().AddComponent<CanvasGroup>();
  rect_ = GetComponent<RectTransform>();
  if (rect_) restPosition_ = rect_->anchoredPosition();
  restScale_ = transform().localScale();
}

void UIView::Awake() {
  Prepare();
  if (startHidden && state_ == ViewState::Visible) {
    state_ = ViewState::Hidden;
    group_->SetAlpha(0);
    group_->SetInteractable(false);
    group_->SetBlocksRaycasts(false);
  }
}

void UIView::Start() {
  // startHidden set after the view woke (outside a build scope) still holds from the start.
  if (startHidden && !commanded_ && state_ == ViewState::Visible) Awake();
}

// One full canvas away from rest: on a 1920 by 1080 canvas Left gives (-1920, 0) and Top (0,
// 1080). Without a canvas the rect's own size is used; without a rect the offset is zero.
Vector2 UIView::SlideOffset(SlideEdge edge) const {
  Vector2 size(0);
  if (rect_) {
    Canvas* c = rect_->canvas();
    size = c ? c->size() : rect_->rect().size();
  }
  switch (edge) {
    case SlideEdge::Left: return {-size.x, 0};
    case SlideEdge::Right: return {size.x, 0};
    case SlideEdge::Top: return {0, size.y};
    case SlideEdge::Bottom: return {0, -size.y};
    case SlideEdge::None: break;
  }
  return {0, 0};
}

void UIView::Show(bool instant) {
  commanded_ = true;
  // An instant call while Showing gets past this test and cuts the animation short; wasShowing
  // then keeps onShowStarted from firing twice.
  if (state_ == ViewState::Visible || (state_ == ViewState::Showing && !instant)) return;
  if (!Object().activeSelf()) Object().SetActive(true);
  Prepare();
  bool wasShowing = state_ == ViewState::Showing;
  bool fromHidden = state_ == ViewState::Hidden;
  tween_.Kill();
  state_ = ViewState::Showing;
  group_->SetInteractable(true);
  group_->SetBlocksRaycasts(true);
  if (!wasShowing) onShowStarted.Invoke();
  if (state_ != ViewState::Showing) return;  // a listener changed its mind
  if (instant || showAnimation.duration <= 0) {
    FinishShow();
    return;
  }
  // Only a fully hidden view is posed; one caught while Hiding animates back from wherever it
  // stopped.
  if (fromHidden) {
    // The hidden pose the animation starts from.
    if (showAnimation.fade) group_->SetAlpha(0);
    else group_->SetAlpha(1);
    if (rect_ && showAnimation.slide != SlideEdge::None)
      rect_->SetAnchoredPosition(restPosition_ + SlideOffset(showAnimation.slide));
    if (showAnimation.scale) transform().SetLocalScale(restScale_ * showAnimation.scaleFrom);
  }
  Animate(showAnimation, true);
}

void UIView::Hide(bool instant) {
  commanded_ = true;
  if (state_ == ViewState::Hidden || (state_ == ViewState::Hiding && !instant)) return;
  Prepare();
  bool wasHiding = state_ == ViewState::Hiding;
  tween_.Kill();
  state_ = ViewState::Hiding;
  group_->SetInteractable(false);
  group_->SetBlocksRaycasts(false);
  if (!wasHiding) onHideStarted.Invoke();
  if (state_ != ViewState::Hiding) return;
  if (instant || hideAnimation.duration <= 0 || !Object().activeInHierarchy()) {
    FinishHide();
    return;
  }
  Animate(hideAnimation, false);
}

void UIView::Toggle(bool instant) {
  if (isVisible())
    Hide(instant);
  else
    Show(instant);
}

void UIView::Animate(const ViewAnimation& a, bool showing) {
  Sequence s = Sequence::Create();
  float d = a.duration;
  // The delay makes the sequence last d even when no fade, slide or scale is joined.
  s.Append(Tween::Delay(d, nullptr));
  // Showing fades to 1 even without a.fade, because an interrupted hide may have left the alpha
  // partway, say at 0.4.
  if (a.fade || showing) s.Join(Tween::Fade(group_, showing ? 1.0f : (a.fade ? 0.0f : group_->alpha()), d).SetEase(a.ease));
  if (rect_ && a.slide != SlideEdge::None)
    s.Join(Tween::AnchorMove(rect_, showing ? restPosition_ : restPosition_ + SlideOffset(a.slide), d).SetEase(a.ease));
  if (a.scale) s.Join(Tween::Scale(&transform(), showing ? restScale_ : restScale_ * a.scaleFrom, d).SetEase(a.ease));
  s.SetTime(time).SetTarget(this);
  s.OnComplete([this, showing] { showing ? FinishShow() : FinishHide(); });
  tween_ = s;
}

void UIView::Settle(bool visible) {
  tween_.Kill();
  state_ = visible ? ViewState::Visible : ViewState::Hidden;
  group_->SetAlpha(visible ? 1.0f : 0.0f);
  group_->SetInteractable(visible);
  group_->SetBlocksRaycasts(visible);
  // Back to the rest pose, so the layout is right the next time it shows.
  if (rect_) rect_->SetAnchoredPosition(restPosition_);
  transform().SetLocalScale(restScale_);
}

void UIView::FinishShow() {
  Settle(true);
  onShown.Invoke();
}

void UIView::FinishHide() {
  Settle(false);
  // Deactivation comes before onHidden, so a listener that calls Show again is not undone by a
  // later SetActive(false).
  if (deactivateWhenHidden) Object().SetActive(false);
  onHidden.Invoke();
}

}  // namespace engine
