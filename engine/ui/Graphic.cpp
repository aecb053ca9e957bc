#include "engine/ui/Graphic.h"

#include "engine/core/Console.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

Graphic::Graphic() { UISystem::Get(); }

void Graphic::Awake() {
  rect_ = GetComponent<RectTransform>();
  if (!rect_) rect_ = Object().AddComponent<RectTransform>();
  if (rect_->graphic_ && rect_->graphic_ != this) {
    Console::Error("UI: " + Object().name() + " already has a graphic; the second one is not drawn");
    return;
  }
  rect_->graphic_ = this;
}

void Graphic::OnDestroy() {
  if (rect_ && rect_->graphic_ == this) rect_->graphic_ = nullptr;
}

RectTransform& Graphic::rectTransform() const {
  return rect_ ? *rect_ : *Object().GetComponent<RectTransform>();
}

bool Graphic::HitsLocal(Vector2 local) const { return rectTransform().rect().Contains(local); }

}  // namespace engine
