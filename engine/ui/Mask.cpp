#include "engine/ui/Mask.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Mask::Awake() {
  RectTransform* rt;
  RectTransform::Claim(this, &RectTransform::mask_, rt);
}

void Mask::OnDestroy() { RectTransform::Release(this, &RectTransform::mask_); }

}  // namespace engine
