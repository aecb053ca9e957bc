/*
 * Claims the graphic's slot on the object's RectTransform and marks the canvas changed when the
 * graphic wakes, is enabled, disabled or destroyed; followers hear of enabling and disabling.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Console.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

Graphic::Graphic() { UISystem::Get(); }

void Graphic::Awake() {
  if (!RectTransform::Claim(this, &RectTransform::graphic_, rect_))
    Console::Error("UI: " + Object().name() + " already has a graphic; the second one is not drawn");
  Canvas::MarkChanged(*rect_);
}

void Graphic::OnEnable() {
  Canvas::MarkChanged(rectTransform());
  TellFollowers();
}
void Graphic::OnDisable() {
  Canvas::MarkChanged(rectTransform());
  TellFollowers();
}

void Graphic::OnDestroy() {
  RectTransform::Release(this, &RectTransform::graphic_);
  if (rect_) Canvas::MarkChanged(*rect_);
}

RectTransform& Graphic::rectTransform() const {
  // Before Awake has filled rect_, this looks the component up, so the object must already have a
  // RectTransform.
  return rect_ ? *rect_ : *Object().GetComponent<RectTransform>();
}

bool Graphic::HitsLocal(Vector2 local) const { return rectTransform().rect().Contains(local); }

}  // namespace engine
