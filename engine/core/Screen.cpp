#include "engine/core/Screen.h"

namespace engine {
namespace {
int g_w = 1080, g_h = 1920;
float g_dpi = 160;
Rect g_safe(0, 0, 1080, 1920);
bool g_customSafe = false;
}  // namespace

int Screen::width() { return g_w; }
int Screen::height() { return g_h; }
float Screen::dpi() { return g_dpi; }
Rect Screen::safeArea() { return g_customSafe ? g_safe : Rect(0, 0, static_cast<float>(g_w), static_cast<float>(g_h)); }
ScreenOrientation Screen::orientation() {
  return g_w > g_h ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}
void Screen::Set(int width, int height, float dpi) {
  g_w = width > 0 ? width : 1;
  g_h = height > 0 ? height : 1;
  g_dpi = dpi > 0 ? dpi : 160;
}
void Screen::SetSafeArea(Rect area) {
  g_safe = area;
  g_customSafe = area.width > 0 && area.height > 0;
}

}  // namespace engine
