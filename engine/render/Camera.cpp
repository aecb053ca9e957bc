/*
 * Finds the main camera and converts points between world, viewport and screen space. The
 * conversions share pixelRect, the view matrix and the projection matrix, which are computed
 * afresh from the public fields and the transform on each call. ScreenToWorldPoint therefore
 * undoes WorldToScreenPoint only while those inputs stay the same.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/SceneObject.h"

namespace engine {

Camera* Camera::main() {
  RenderSystem* rs = RenderSystem::Find();
  if (!rs) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : rs->registry<Camera>().items()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->Object().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  float x0 = Clamp01(rect.x), y0 = Clamp01(rect.y);
  // The far edge is clamped on its own, so a viewport hanging off the screen is cut and not
  // shifted: x = -0.25 with width 0.5 gives 0 to 0.25, or 200 pixels of 800.
  float x1 = Clamp01(rect.x + rect.width), y1 = Clamp01(rect.y + rect.height);
  return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
  // Rigid pose only (scale of the camera object must not squash the view), then flip z so the
  // camera's forward becomes GL's -z while +x stays on the right of the screen.
  const Transform& t = transform();
  Matrix4 pose = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(pose);
}

Matrix4 Camera::projectionMatrix() const {
  float n = std::max(1e-4f, nearClipPlane);
  // Far is kept beyond near, since equal planes would make the projection divide by zero.
  float f = std::max(n * 1.001f, farClipPlane);
  float a = aspect();
  if (orthographic) {
    float h = std::max(1e-4f, orthographicSize);
    return glm::ortho(-h * a, h * a, -h, h, n, f);
  }
  float fov = Clamp(fieldOfView, 0.01f, 179.0f) * kDeg2Rad;
  return glm::perspective(fov, a, n, f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector4 clip = viewProjectionMatrix() * Vector4(world, 1.0f);
  Vector3 eye = Vector3(worldToCameraMatrix() * Vector4(world, 1.0f));
  // A point in the camera's own plane has w = 0 in perspective; the tiny substitute avoids the
  // division by zero.
  float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  // Eye space looks down -z, so the negated z is positive in front of the camera.
  return Vector3((clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -eye.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToViewportPoint(world);
  Rect r = pixelRect();
  return Vector3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Rect r = pixelRect();
  float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2 - 1 : 0;
  float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2 - 1 : 0;
  Matrix4 invProj = glm::inverse(projectionMatrix());
  // A point on the ray through the pixel, in eye space, then scaled to the asked depth.
  Vector4 eye = invProj * Vector4(nx, ny, -1, 1);
  eye /= eye.w;
  Vector3 e(eye);
  // Orthographic x and y do not depend on depth, so only z is replaced. In perspective the whole
  // vector is scaled along the ray: with the near plane at 0.3 and a depth of 3, by 10.
  if (orthographic) {
    e.z = -screen.z;
  } else {
    float depthAtNear = -e.z;
    e *= depthAtNear > 0 ? screen.z / depthAtNear : 0.0f;
  }
  return Vector3(glm::inverse(worldToCameraMatrix()) * Vector4(e, 1));
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  // Two points one unit of depth apart give the direction in both projections, without a separate
  // case for orthographic.
  Vector3 nearPoint = ScreenToWorldPoint(Vector3(screen, nearClipPlane));
  Vector3 farPoint = ScreenToWorldPoint(Vector3(screen, nearClipPlane + 1.0f));
  return Ray(nearPoint, farPoint - nearPoint);
}

}  // namespace engine
