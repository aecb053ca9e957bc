#pragma once
// Hue, saturation and value: for press looks that darken a colour without changing its hue.
#include "engine/core/Math.h"

namespace engine {

struct HSV {
  float h = 0, s = 0, v = 0;  // each in [0, 1]
};

HSV RGBToHSV(const Color& c);
Color HSVToRGB(const HSV& hsv, float alpha = 1.0f);

}  // namespace engine
