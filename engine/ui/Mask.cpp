/*
 * Registers the clip in its rectangle's mask slot and marks the canvas changed whenever the
 * clipping may start or stop.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Mask::Awake() {
  RectTransform* rt;
  RectTransform::Claim(this, &RectTransform::mask_, rt);
  Canvas::MarkChanged(*rt);
}

void Mask::OnEnable() { Canvas::MarkChanged(Object()); }
void Mask::OnDisable() { Canvas::MarkChanged(Object()); }

void Mask::OnDestroy() {
  RectTransform::Release(this, &RectTransform::mask_);
  Canvas::MarkChanged(Object());
}

}  // namespace engine
