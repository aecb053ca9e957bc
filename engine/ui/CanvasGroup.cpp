#include "engine/ui/CanvasGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::Awake() {
  RectTransform* rt;
  RectTransform::Claim(this, &RectTransform::group_, rt);
}

void CanvasGroup::OnDestroy() { RectTransform::Release(this, &RectTransform::group_); }

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->Parent()) {
    RectTransform* rt = RectTransform::Of(t->Object());
    CanvasGroup* g = rt ? rt->group() : nullptr;
    if (!g || !g->enabled()) continue;
    if (!g->interactable) return false;
    if (g->ignoreParentGroups()) return true;
  }
  return true;
}

}  // namespace engine
