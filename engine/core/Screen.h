#pragma once
// The screen (window or phone display) in pixels, with its safe area.
#include "engine/core/Math.h"

namespace engine {

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, PortraitUpsideDown };

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static Rect safeArea();  // pixels, origin bottom-left
  static ScreenOrientation orientation();
  static void Set(int width, int height, float dpi = 160.0f);
  static void SetSafeArea(Rect area);
};

}  // namespace engine
