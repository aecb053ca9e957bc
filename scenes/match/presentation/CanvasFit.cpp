#include "scenes/match/presentation/CanvasFit.h"

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace netkick::scenes {

// Asked every frame: the canvas is looked up again only once it goes (one added later comes
// after it in the object's list, so the look-up would still find this one first).
engine::Canvas* CanvasFit::FindCanvas() {
  engine::Canvas* c = canvas_.Get();
  if (!c || c->destroyed()) {
    c = GetComponent<engine::Canvas>();
    canvas_ = c;
  }
  return c;
}

void CanvasFit::Fit() {
  auto* canvas = FindCanvas();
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
