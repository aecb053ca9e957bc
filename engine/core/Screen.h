#pragma once
// The screen (window or phone display) in pixels, with its safe area.
#include "engine/core/Math.h"

namespace engine {

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, PortraitUpsideDown };

class Screen {
 public:
  // Inline: the UI asks for every rectangle it checks.
  static int width() { return w_; }
  static int height() { return h_; }
  static float dpi();
  static Rect safeArea();  // pixels, origin bottom-left
  static ScreenOrientation orientation();
  static void Set(int width, int height, float dpi = 160.0f);
  static void SetSafeArea(Rect area);

 private:
  static inline int w_ = 1080, h_ = 1920;
};

}  // namespace engine
