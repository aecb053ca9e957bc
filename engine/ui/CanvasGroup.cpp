/*
 * Holds a subtree's opacity and interaction flags and tells two kinds of reader about changes:
 * interactionChanges_ for kept AllowsInteraction answers, and Canvas::MarkChanged for element
 * lists. Setters return early on an equal value, so repeating one costs no new collection.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::Awake() {
  RectTransform* rt;
  RectTransform::Claim(this, &RectTransform::group_, rt);
  ++interactionChanges_;
  Canvas::MarkChanged(*rt);
}

void CanvasGroup::OnEnable() { Changed(); }
void CanvasGroup::OnDisable() { Changed(); }

void CanvasGroup::OnDestroy() {
  RectTransform::Release(this, &RectTransform::group_);
  Changed();
}

void CanvasGroup::Changed(bool interaction) {
  if (interaction) ++interactionChanges_;
  Canvas::MarkChanged(Object());
}

void CanvasGroup::SetAlpha(float alpha) {
  if (alpha == alpha_) return;
  alpha_ = alpha;
  Changed(false);
}

void CanvasGroup::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  // Element lists do not read this flag, so no canvas is marked.
  ++interactionChanges_;
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
  if (blocks == blocksRaycasts_) return;
  blocksRaycasts_ = blocks;
  Changed(false);
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
  if (ignore == ignoreParentGroups_) return;
  // Correct only because equal values returned above; the destructor takes back a count still
  // held.
  ignoringParents_ += ignore ? 1 : -1;
  ignoreParentGroups_ = ignore;
  Changed();
}

// Walks from the object to the root: the nearest enabled group that forbids interaction decides,
// unless one ignoring its parents ends the walk first.
bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->Parent()) {
    RectTransform* rt = RectTransform::Of(t->Object());
    CanvasGroup* g = rt ? rt->group() : nullptr;
    if (!g || !g->enabled()) continue;
    if (!g->interactable()) return false;
    if (g->ignoreParentGroups()) return true;
  }
  return true;
}

}  // namespace engine
