#include "scenes/match/presentation/CanvasFit.h"

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace netkick::scenes {

void CanvasFit::Fit() {
  auto* canvas = GetComponent<engine::Canvas>();
  if (!canvas) return;
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  if (w <= 0 || h <= 0) return;
  float reference = canvas->referenceResolution.x / canvas->referenceResolution.y;
  canvas->matchWidthOrHeight = w / h > reference ? 1.0f : 0.0f;
}

engine::SceneObject* MakeCanvas(const char* name, int sortOrder) {
  auto* rect = engine::RectTransform::Create(name);
  auto* canvas = rect->Object().AddComponent<engine::Canvas>();
  canvas->SetSortOrder(sortOrder);
  rect->Object().AddComponent<CanvasFit>();
  return &rect->Object();
}

}  // namespace netkick::scenes
