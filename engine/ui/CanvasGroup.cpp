#include "engine/ui/CanvasGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::Awake() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) rt = Object().AddComponent<RectTransform>();
  rt->group_ = this;
}

void CanvasGroup::OnDestroy() {
  if (RectTransform* rt = GetComponent<RectTransform>(); rt && rt->group_ == this) rt->group_ = nullptr;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->Parent()) {
    RectTransform* rt = RectTransform::Of(t->Object());
    CanvasGroup* g = rt ? rt->group() : nullptr;
    if (!g || !g->enabled()) continue;
    if (!g->interactable) return false;
    if (g->ignoreParentGroups) return true;
  }
  return true;
}

}  // namespace engine
