/*
 * Answers screen queries from process-wide values that Set and SetSafeArea replace; a size that is
 * not positive becomes 1, and such a dpi 160.
 */
#include "engine/core/Screen.h"

namespace engine {
namespace {
float g_dpi = 160;
Rect g_safe(0, 0, 1080, 1920);
bool g_customSafe = false;
}  // namespace

float Screen::dpi() { return g_dpi; }
Rect Screen::safeArea() { return g_customSafe ? g_safe : Rect(0, 0, static_cast<float>(w_), static_cast<float>(h_)); }
ScreenOrientation Screen::orientation() {
  return w_ > h_ ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}
void Screen::Set(int width, int height, float dpi) {
  w_ = width > 0 ? width : 1;
  h_ = height > 0 ? height : 1;
  g_dpi = dpi > 0 ? dpi : 160;
}
void Screen::SetSafeArea(Rect area) {
  g_safe = area;
  // An area without positive width and height switches safeArea() back to the full screen.
  g_customSafe = area.width > 0 && area.height > 0;
}

}  // namespace engine
