#include "engine/ui/Mask.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Mask::Awake() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) rt = Object().AddComponent<RectTransform>();
  rt->mask_ = this;
}

void Mask::OnDestroy() {
  if (RectTransform* rt = GetComponent<RectTransform>(); rt && rt->mask_ == this) rt->mask_ = nullptr;
}

}  // namespace engine
