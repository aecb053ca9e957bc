/*
 * Expresses the safe area as anchors in the parent, and polls each frame for a screen change
 * before doing so again.
 */
#include "engine/ui/SafeArea.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void SafeArea::Start() { Apply(); }

void SafeArea::Update() {
  if (Screen::safeArea() != lastArea_ || Screen::orientation() != lastOrientation_ || Screen::width() != lastW_ ||
      Screen::height() != lastH_)
    Apply();
}

void SafeArea::Apply() {
  Rect area = Screen::safeArea();
  lastArea_ = area;
  lastOrientation_ = Screen::orientation();
  lastW_ = Screen::width();
  lastH_ = Screen::height();
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  Vector2 screen(static_cast<float>(lastW_), static_cast<float>(lastH_));
  // On a screen 1000 pixels wide, an area from 50 to 950 gives anchors 0.05 and 0.95.
  rt->SetAnchors(area.min() / screen, area.max() / screen);
  rt->SetSizeDelta(Vector2(0));
  rt->SetAnchoredPosition(Vector2(0));
}

}  // namespace engine
