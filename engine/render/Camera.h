#pragma once
// A camera: perspective (or orthographic) projection from its transform, looking along its
// forward (+z) with +x to the right of the screen. Screen points are pixels with the origin at
// the bottom-left, like input positions; their z is the distance in front of the camera.
#include "engine/core/Math.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderComponent.h"

namespace engine {

enum class CameraClearFlags { Sky, SolidColor, DepthOnly, Nothing };

class Camera : public RenderComponent<Camera> {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  CameraClearFlags clearFlags = CameraClearFlags::Sky;
  Color backgroundColor = Color::FromHex(0x5f8fc9);
  Rect rect{0, 0, 1, 1};  // viewport, as fractions of the screen
  float depth = 0;        // cameras draw in increasing depth
  unsigned cullingMask = ~0u;  // bit per object layer

  // The enabled camera tagged "MainCamera", else the first enabled camera; null if none.
  static Camera* main();

  Rect pixelRect() const;  // the viewport in screen pixels
  float aspect() const;
  Matrix4 worldToCameraMatrix() const;  // GL eye space: x right, y up, looking down -z
  Matrix4 projectionMatrix() const;
  Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
  bool SeesLayer(int layer) const { return layer < 0 || layer > 31 || (cullingMask >> layer) & 1u; }

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;  // x, y in 0..1 over the viewport
  Ray ScreenPointToRay(Vector2 screen) const;
  Ray ScreenPointToRay(Vector3 screen) const { return ScreenPointToRay(Vector2(screen)); }
};

}  // namespace engine
