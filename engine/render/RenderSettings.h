#pragma once
// A scene's look beyond its objects: ambient light, sky colours, fog and shadow range. A scene
// carries one on any object; without one the defaults below apply.
#include "engine/core/Math.h"
#include "engine/render/RenderComponent.h"

namespace engine {

struct Environment {
  // Hemisphere ambient: what faces up receives the sky colour, what faces down the ground's.
  Color ambientSky{0.55f, 0.62f, 0.72f, 1};
  Color ambientGround{0.42f, 0.38f, 0.33f, 1};
  float ambientIntensity = 1;
  // Sky gradient for cameras that clear to the sky.
  Color skyTop = Color::FromHex(0x3f7fd6);
  Color skyHorizon = Color::FromHex(0xb9dcf2);
  Color skyGround = Color::FromHex(0x8a9aa6);
  float sunSize = 0.9985f;  // cosine of the sun disc's radius; 1 hides it
  // Linear fog from fogStart to fogEnd metres away.
  bool fog = false;
  Color fogColor = Color::FromHex(0xb9dcf2);
  float fogStart = 40;
  float fogEnd = 200;
  // Shadows of the active light cover this far from the main camera, or, when shadowRadius
  // is above zero, the sphere of that radius around shadowFocus (sharper for a known stage).
  float shadowDistance = 40;
  Vector3 shadowFocus{0, 0, 0};
  float shadowRadius = 0;
  int shadowResolution = 1024;
};

class RenderSettings : public RenderComponent<RenderSettings> {
 public:
  Environment environment;
  // The settings of the first enabled RenderSettings, else defaults.
  static const Environment& Current();
};

}  // namespace engine
