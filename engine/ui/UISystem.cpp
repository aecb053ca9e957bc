#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TweenSystem.h"

namespace engine {

UISystem* UISystem::Get() {
  Engine& e = Engine::Current();
  if (auto* s = e.GetSystem<UISystem>()) return s;
  InputSystem::Get();
  e.AddSystem(std::make_unique<EventSystem>());
  auto ui = std::make_unique<UISystem>();
  UISystem* raw = ui.get();
  e.AddSystem(std::move(ui));
  e.AddSystem(std::make_unique<TweenSystem>());
  return raw;
}

void UISystem::Register(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UISystem::Unregister(Canvas* canvas) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

void UISystem::SortIfNeeded() {
  // Stable: among equal orders, the canvas enabled later draws on top.
  auto before = [](Canvas* a, Canvas* b) { return a->effectiveOrder() < b->effectiveOrder(); };
  // Nearly always in order already; a stable sort of a sorted list leaves it as it is.
  if (!std::is_sorted(canvases_.begin(), canvases_.end(), before))
    std::stable_sort(canvases_.begin(), canvases_.end(), before);
}

const std::vector<Canvas*>& UISystem::canvases() {
  SortIfNeeded();
  return canvases_;
}

void UISystem::Refresh() {
  SortIfNeeded();
  RunLayoutGroups();
  for (Canvas* c : canvases_) c->Collect();
  refreshed_ = true;
}

UIRaycastHit UISystem::Raycast(Vector2 screen) {
  if (!refreshed_) Refresh();
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    const auto& elements = (*it)->elements();
    for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
      if (!e->raycastable || !e->graphic->raycastTarget || !e->bounds.Contains(screen)) continue;
      if (e->clip.width > 0 && !e->clip.Contains(screen)) continue;
      Vector2 local;
      if (!e->graphic->rectTransform().ScreenToLocal(screen, local)) continue;
      if (e->graphic->HitsLocal(local)) return {e->graphic, *it};
    }
  }
  return {};
}

void UISystem::AfterLateUpdate() {
  // Headless nothing draws: no meshes, no glyph rasterising. The pointer events refresh the
  // layout and the element lists at the start of the next frame anyway, and a hit test asked
  // before then refreshes them itself.
  if (Engine::Current().config().headless) {
    refreshed_ = false;
    bool wanted = false;
    for (Canvas* c : canvases_) wanted = wanted || c->drawListWanted();
    if (!wanted) return;
    Refresh();
    for (Canvas* c : canvases_)
      if (c->drawListWanted()) (void)c->drawList();
    return;
  }
  Refresh();
  for (Canvas* c : canvases_) {
    c->BuildDrawList();
    Overlay::Submit(&c->drawList());
  }
}

void UISystem::FrameEnd() {
  // The overlay holds this frame's lists only; the renderer has drawn them by now.
  Overlay::Clear();
}

void UISystem::OnComponentDestroyed(Component* c) {
  if (auto* canvas = ComponentCast<Canvas>(c)) {
    Unregister(canvas);
    return;
  }
  if (!ComponentCast<Graphic>(c)) return;
  // A freed graphic must not stay in an element list that a hit test may read before the
  // next refresh.
  refreshed_ = false;
  for (Canvas* canvas : canvases_) canvas->ForgetGraphic(static_cast<Graphic*>(c));
}

}  // namespace engine
