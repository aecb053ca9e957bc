/*
 * Converts colours between RGB and HSV, with hue as a fraction of a full turn.
 */
#include "engine/ui/ColorHSV.h"

#include <algorithm>
#include <cmath>

namespace engine {

HSV RGBToHSV(const Color& c) {
  float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  float d = mx - mn;
  HSV out;
  out.v = mx;
  out.s = mx > 0 ? d / mx : 0;
  // Greys keep hue 0, which also avoids dividing by zero below.
  if (d <= 0) return out;
  float h;
  // The largest channel picks the sector: (1, 0, 0.5) gives -0.5 + 6 = 5.5, so hue 0.917.
  if (mx == c.r)
    h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
  else if (mx == c.g)
    h = (c.b - c.r) / d + 2;
  else
    h = (c.r - c.g) / d + 4;
  out.h = h / 6;
  return out;
}

Color HSVToRGB(const HSV& hsv, float alpha) {
  // Hue wraps: 1.25 and -0.75 both become 0.25.
  float h = hsv.h - std::floor(hsv.h);
  float s = Clamp01(hsv.s), v = Clamp01(hsv.v);
  float f = h * 6;
  int i = static_cast<int>(f) % 6;
  float frac = f - std::floor(f);
  float p = v * (1 - s), q = v * (1 - s * frac), t = v * (1 - s * (1 - frac));
  switch (i) {
    case 0: return {v, t, p, alpha};
    case 1: return {q, v, p, alpha};
    case 2: return {p, v, t, alpha};
    case 3: return {p, q, v, alpha};
    case 4: return {t, p, v, alpha};
    default: return {v, p, q, alpha};
  }
}

}  // namespace engine
