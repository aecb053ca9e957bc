/*
 * Turns the registered render components into a RenderFrame and passes it to the current back end.
 * AfterLateUpdate first advances camera brains, trails and particles; Render then builds the
 * frame, reports its timing to the automatic quality, draws and serves screenshot requests;
 * FrameEnd clears the overlay and fails requests still waiting. BuildFrame also serves enlarged
 * screenshots, and each call replaces the shared statistics. Frames hold plain pointers to meshes,
 * materials and overlay lists, so they must be drawn while those still exist.
 */
#include "engine/render/RenderSystem.h"

#include <chrono>
#include <cmath>

#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/gl/GlBackend.h"

namespace engine {
namespace {

// The six planes of a view-projection matrix, in the space the matrix maps from. They are not
// normalised, which is enough here because only the sign of a distance is used.
class Frustum {
 public:
  explicit Frustum(const Matrix4& m) {
    // Matrices are stored by column, so a row is gathered across all four. A point is inside when
    // -w <= x, y, z <= w; each sum or difference of rows is one of these conditions.
    auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    planes_[0] = row(3) + row(0);
    planes_[1] = row(3) - row(0);
    planes_[2] = row(3) + row(1);
    planes_[3] = row(3) - row(1);
    planes_[4] = row(3) + row(2);
    planes_[5] = row(3) - row(2);
  }
  bool Intersects(const Bounds& b) const {
    if (!b.valid()) return false;
    for (const Vector4& p : planes_) {
      // Tests only the corner furthest along the plane's normal: if that one is outside, the whole
      // box is. A box near a frustum edge may pass although it lies outside, which costs a draw
      // but loses nothing visible.
      Vector3 corner(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z);
      if (glm::dot(Vector3(p), corner) + p.w < 0) return false;
    }
    return true;
  }

 private:
  Vector4 planes_[6];
};

// Used for lines and trails without a material. It is static because draws keep its address.
const Material& RibbonMaterial() {
  static const Material m = [] {
    Material mat(Color(1, 1, 1, 1), false);
    mat.blend = BlendMode::Alpha;
    mat.doubleSided = true;
    return mat;
  }();
  return m;
}

const Material& FallbackMaterial() {
  static const Material m(Color(0.8f, 0.8f, 0.8f, 1), true);
  return m;
}

ViewPoint ViewOf(const Camera& c) {
  const Transform& t = c.transform();
  return {t.position(), t.right(), t.up(), t.forward()};
}

// The light's orthographic view around a sphere, snapped to whole shadow texels so shadows do
// not crawl as the sphere moves.
Matrix4 ShadowAround(Vector3 center, float radius, Vector3 lightDir, int resolution) {
  // Rounding up to quarter units holds the texel size steady while the fitted radius wobbles: 3.1
  // and 3.2 both become 3.25.
  radius = std::max(0.5f, std::ceil(radius * 4) / 4);
  const float behind = 60;  // casters outside the sphere (tall posts, trees) still cast into it
  // An up vector parallel to the view direction would break lookAt, so a nearly vertical light
  // uses z.
  Vector3 up = std::abs(lightDir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  Matrix4 view = glm::lookAt(center - lightDir * (radius + behind), center, up);
  // The eye stands radius + behind from the centre, so the far plane at 2 * radius + behind just
  // reaches the far side of the sphere.
  Matrix4 ortho = glm::ortho(-radius, radius, -radius, radius, 0.01f, 2 * radius + behind);
  // Measures where the world origin falls in texels and shifts the projection to make that whole.
  // At resolution 1024 a clip x of 0.1005 is texel 51.456; it moves by -0.456 texels, or about
  // -0.00089 in clip units.
  Vector4 origin = ortho * view * Vector4(0, 0, 0, 1) * (resolution * 0.5f);
  Vector2 snap = (glm::round(Vector2(origin)) - Vector2(origin)) * (2.0f / resolution);
  ortho[3][0] += snap.x;
  ortho[3][1] += snap.y;
  return ortho * view;
}

// The sphere around the part of the camera's view that shadows cover.
Matrix4 FitShadow(const Camera& cam, const Environment& env, Vector3 lightDir, int resolution) {
  if (env.shadowRadius > 0) return ShadowAround(env.shadowFocus, env.shadowRadius, lightDir, resolution);
  // The far plane stops at the shadow distance but stays at least 0.1 beyond the near one, so the
  // projection remains valid.
  float n = std::max(1e-3f, cam.nearClipPlane), f = std::max(n + 0.1f, std::min(cam.farClipPlane, env.shadowDistance));
  Matrix4 proj = glm::perspective(Clamp(cam.fieldOfView, 1.0f, 179.0f) * kDeg2Rad, cam.aspect(), n, f);
  Matrix4 inv = glm::inverse(proj * cam.worldToCameraMatrix());
  Vector3 corners[8];
  Vector3 center(0);
  for (int i = 0; i < 8; ++i) {
    // The three bits of i choose the sides of the clip cube: 5 is binary 101, giving x = 1, y =
    // -1, z = 1. Dividing by w then brings the corner back to world space.
    Vector4 c = inv * Vector4((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1, 1);
    corners[i] = Vector3(c) / c.w;
    center += corners[i] / 8.0f;
  }
  float radius = 0;
  // The furthest corner sets the radius. Turning the camera leaves it unchanged apart from
  // rounding, which a box fitted to the view would not do.
  for (const Vector3& c : corners) radius = std::max(radius, glm::length(c - center));
  return ShadowAround(center, radius, lightDir, resolution);
}

template <class T, class Tuple>
void RemoveEverywhere(Tuple& registries, Component* c) {
  // Acts on the registry of T alone, so each kind of component needs its own call.
  if (T* t = ComponentCast<T>(c)) std::get<RenderRegistry<T>>(registries).Remove(t);
}

}  // namespace

void NullBackend::Draw(const RenderFrame&) { ++frames_; }

RenderSystem::RenderSystem()
    : backend_(std::make_unique<NullBackend>()), frame_(std::make_unique<RenderFrame>()), stats_(std::make_unique<FrameStats>()) {}
RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Get() {
  return &Engine::Current().System<RenderSystem>();
}

RenderSystem* RenderSystem::Find() { return Engine::HasCurrent() ? Engine::Current().GetSystem<RenderSystem>() : nullptr; }

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
  // Null falls back to the null back end, so backend_ can be used without a check.
  backend_ = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

bool RenderSystem::AttachWindow(Window& window) {
  std::unique_ptr<RenderBackend> gl = GlBackend::Create(window);
  // On failure the back end already in place stays in use.
  if (!gl) return false;
  SetBackend(std::move(gl));
  return true;
}

const FrameStats& RenderSystem::lastFrameStats() const { return *stats_; }

// The registries hold plain pointers, so a destroyed component has to leave them before the next
// frame walks the lists. A newly registered kind needs a line here too.
void RenderSystem::OnComponentDestroyed(Component* c) {
  RemoveEverywhere<Camera>(registries_, c);
  RemoveEverywhere<CameraBrain>(registries_, c);
  RemoveEverywhere<VirtualCamera>(registries_, c);
  RemoveEverywhere<Light>(registries_, c);
  RemoveEverywhere<RenderSettings>(registries_, c);
  RemoveEverywhere<MeshRenderer>(registries_, c);
  RemoveEverywhere<LineRenderer>(registries_, c);
  RemoveEverywhere<TrailRenderer>(registries_, c);
  RemoveEverywhere<ParticleSystem>(registries_, c);
}

void RenderSystem::AfterLateUpdate() {
  float dt = Time::deltaTime(), realDt = Time::unscaledDeltaTime();
  // Copies: a camera switch can run game code that enables or disables components.
  std::vector<CameraBrain*> brains = registry<CameraBrain>().items();
  for (CameraBrain* b : brains) {
    Ref<CameraBrain> alive(b);
    if (alive && b->isActiveAndEnabled()) b->ManualUpdate(b->ignoreTimeScale ? realDt : dt);
  }
  // Headless, trails and where particles are feed no picture; particles still live and die
  // (their random draws are shared with the game).
  const bool drawn = !Engine::Current().config().headless;
  double now = Time::time();
  if (drawn)
    for (TrailRenderer* t : registry<TrailRenderer>().items()) t->Sample(now);
  for (ParticleSystem* p : registry<ParticleSystem>().items()) p->Simulate(p->useUnscaledTime ? realDt : dt, drawn);
}

// Refills f from the components as they are now. The frame may be reused: its lists are cleared
// rather than freed, and sceneScale is left to the caller.
void RenderSystem::BuildFrame(RenderFrame& f, int width, int height) {
  f.width = std::max(1, width);
  f.height = std::max(1, height);
  // Overlay coordinates are in screen pixels, so a picture 2560 wide of a 1280 wide screen scales
  // them by 2.
  f.overlayScale = static_cast<float>(f.width) / std::max(1, Screen::width());
  f.environment = RenderSettings::Current();
  FrameStats stats;

  Light* light = Light::Active();
  f.light = FrameLight{};
  if (light) f.light = {true, light->direction(), light->color, light->intensity};

  std::vector<Camera*> cameras;
  for (Camera* c : registry<Camera>().items())
    if (c->isActiveAndEnabled()) cameras.push_back(c);
  // Stable, so cameras of equal depth keep the order in which they were enabled.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // The vector only grows, so readers must stop at viewCount: later entries are left over from
  // earlier frames. Resizing before the loop also keeps the reference v valid.
  if (f.views.size() < cameras.size()) f.views.resize(cameras.size());
  f.viewCount = cameras.size();

  double now = Time::time();
  for (size_t i = 0; i < cameras.size(); ++i) {
    Camera& cam = *cameras[i];
    ViewDraws& v = f.views[i];
    v.opaque.clear();
    v.blended.clear();
    v.dynamic.Clear();
    v.viewport = cam.rect;
    v.clearFlags = cam.clearFlags;
    v.background = cam.backgroundColor;
    v.view = cam.worldToCameraMatrix();
    v.projection = cam.projectionMatrix();
    ViewPoint vp = ViewOf(cam);
    v.position = vp.position;
    Frustum frustum(v.projection * v.view);
    // Depth along the view direction, not straight-line distance; it is negative behind the
    // camera.
    auto depthOf = [&](Vector3 p) { return glm::dot(p - vp.position, vp.forward); };

    for (MeshRenderer* r : registry<MeshRenderer>().items()) {
      if (!r->mesh || r->mesh->indices.empty() || !cam.SeesLayer(r->Object().layer())) continue;
      Bounds b = r->worldBounds();
      if (!frustum.Intersects(b)) continue;
      const Material* m = r->sharedMaterial ? r->sharedMaterial.get() : &FallbackMaterial();
      MeshDraw d{r->mesh.get(), m, r->transform().localToWorldMatrix(), r->receiveShadows, depthOf(b.center())};
      if (m->transparent())
        v.blended.push_back({d, 0, 0, m->renderQueue});
      else
        v.opaque.push_back(d);
    }
    // Takes everything from firstIndex to the end of the index list as one draw, so it must run
    // straight after the geometry is added: a start of 12 and a size of 30 give 18 indices.
    // Nothing added means no draw. The model matrix is the identity, as the vertices need no
    // further placing.
    auto addDynamic = [&](const Material* m, size_t firstIndex, Vector3 center) {
      uint32_t count = static_cast<uint32_t>(v.dynamic.indices.size() - firstIndex);
      if (count == 0) return;
      v.blended.push_back({MeshDraw{nullptr, m, Matrix4(1.0f), false, depthOf(center)}, static_cast<uint32_t>(firstIndex), count,
                           m->renderQueue});
    };
    for (LineRenderer* l : registry<LineRenderer>().items()) {
      if (l->positionCount() < 2 || !cam.SeesLayer(l->Object().layer())) continue;
      size_t first = v.dynamic.indices.size(), firstVertex = v.dynamic.vertices.size();
      l->BuildGeometry(vp, v.dynamic);
      Bounds b;
      // A line's extent is known only once it is built. If it proves out of view, vertices and
      // indices are both cut back to their old sizes, so the next draw starts where this one did.
      for (size_t k = firstVertex; k < v.dynamic.vertices.size(); ++k) b.Encapsulate(v.dynamic.vertices[k].position);
      if (!frustum.Intersects(b)) {
        v.dynamic.vertices.resize(firstVertex);
        v.dynamic.indices.resize(first);
        continue;
      }
      addDynamic(l->material ? l->material.get() : &RibbonMaterial(), first, b.center());
    }
    // Trails and particles skip the frustum test and are sorted by their transform's position, not
    // by the middle of their geometry.
    for (TrailRenderer* t : registry<TrailRenderer>().items()) {
      if (!cam.SeesLayer(t->Object().layer())) continue;
      size_t first = v.dynamic.indices.size();
      t->BuildGeometry(vp, now, v.dynamic);
      addDynamic(t->material ? t->material.get() : &RibbonMaterial(), first, t->transform().position());
    }
    for (ParticleSystem* p : registry<ParticleSystem>().items()) {
      if (p->particleCount() == 0 || !cam.SeesLayer(p->Object().layer())) continue;
      size_t first = v.dynamic.indices.size();
      p->BuildGeometry(vp, v.dynamic);
      addDynamic(&p->drawMaterial(), first, p->transform().position());
    }
    // Opaque near to far (hidden pixels fail the depth test before shading); blended far to near.
    std::stable_sort(v.opaque.begin(), v.opaque.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.distance < b.distance; });
    // The queue outranks distance: a far draw in a higher queue is still painted after a near one
    // in a lower queue.
    std::stable_sort(v.blended.begin(), v.blended.end(), [](const BlendedDraw& a, const BlendedDraw& b) {
      return a.renderQueue != b.renderQueue ? a.renderQueue < b.renderQueue : a.draw.distance > b.draw.distance;
    });
    stats.opaqueDraws += static_cast<int>(v.opaque.size());
    stats.blendedDraws += static_cast<int>(v.blended.size());
    stats.dynamicTriangles += static_cast<int>(v.dynamic.indices.size() / 3);
  }
  stats.views = static_cast<int>(cameras.size());

  f.shadow.casters.clear();
  Camera* main = Camera::main();
  // A shadowDistance of zero turns shadows off even when shadowRadius gives a fixed sphere.
  f.shadow.enabled = light && light->shadows && main && f.environment.shadowDistance > 0;
  if (f.shadow.enabled) {
    f.shadow.strength = Clamp01(light->shadowStrength);
    f.shadow.taps = RenderQuality::settings().shadowTaps;
    // The smaller of the scene's wish and the quality limit wins: a scene asking for 1024 gets 512
    // at Low and 1024 at High.
    f.shadow.resolution = std::clamp(std::min(f.environment.shadowResolution, RenderQuality::settings().maxShadowResolution), 256, 4096);
    f.shadow.lightViewProjection = FitShadow(*main, f.environment, light->direction(), f.shadow.resolution);
    // Only what lies in the light's box can reach the map (the rest is clipped away anyway).
    Frustum lightBox(f.shadow.lightViewProjection);
    // Tested against the light's box instead of the camera's view, since an object off screen can
    // still throw a shadow into the picture. Camera layers play no part, and transparent materials
    // cast nothing.
    for (MeshRenderer* r : registry<MeshRenderer>().items())
      if (r->castShadows && r->mesh && !r->mesh->indices.empty() && (!r->sharedMaterial || !r->sharedMaterial->transparent()) &&
          lightBox.Intersects(r->worldBounds()))
        f.shadow.casters.push_back({r->mesh.get(), nullptr, r->transform().localToWorldMatrix(), false, 0});
    // With no casters the back end is told to leave shadows out altogether.
    f.shadow.enabled = !f.shadow.casters.empty();
  }
  stats.shadowCasters = static_cast<int>(f.shadow.casters.size());

  f.overlay = Overlay::Lists();
  std::stable_sort(f.overlay.begin(), f.overlay.end(), [](const DrawList2D* a, const DrawList2D* b) { return a->sortOrder < b->sortOrder; });
  stats.overlayLists = static_cast<int>(f.overlay.size());
  for (const DrawList2D* l : f.overlay) stats.overlayCommands += static_cast<int>(l->commands.size());
  *stats_ = stats;
}

void RenderSystem::Render() {
  BuildFrame(*frame_, Screen::width(), Screen::height());
  // Set here and not in BuildFrame, so enlarged screenshots keep the default of 1 and are drawn at
  // full resolution.
  frame_->sceneScale = RenderQuality::settings().resolutionScale;
  // The automatic quality learns from whole frames (engine step, drawing, presenting) that
  // show a 3D scene.
  const auto now = std::chrono::steady_clock::now();
  bool scene3d = false;
  // Only opaque draws count as a 3D scene; a view with nothing but blended draws is not timed.
  for (size_t i = 0; i < frame_->viewCount && i < frame_->views.size(); ++i) scene3d = scene3d || !frame_->views[i].opaque.empty();
  // The first call has no earlier time to measure from. A level changed by ReportFrame shows from
  // the next frame, as this one is already built.
  if (scene3d && lastRender_.time_since_epoch().count() != 0 &&
      (RenderQuality::automaticPending() || RenderQuality::watching()))
    RenderQuality::ReportFrame(std::chrono::duration<float, std::milli>(now - lastRender_).count());
  // Updated whether or not a scene was shown, so a stretch of menus is not reported as one very
  // long frame.
  lastRender_ = now;
  backend_->Draw(*frame_);
  // Read after Draw, because BuildFrame has just replaced the statistics and left these counts at
  // zero.
  stats_->apiCalls = backend_->lastApiCalls();
  stats_->apiDraws = backend_->lastApiDraws();
  TakeScreenshots();
}

// Only queues the request; the picture is taken at the end of Render, after the frame is drawn.
void RenderSystem::RequestScreenshot(const std::string& path, int scale) {
  screenshots_.push_back({path, std::clamp(scale, 1, 8)});
}

bool RenderSystem::ReadScreen(Bitmap& out) { return backend_->ReadScreen(out); }
void RenderSystem::Finish() { backend_->Finish(); }

void RenderSystem::TakeScreenshots() {
  std::vector<ScreenshotRequest> requests;
  // Taken out of the member first, so a screenshotTaken handler can queue another request without
  // disturbing this loop.
  requests.swap(screenshots_);
  for (const ScreenshotRequest& r : requests) {
    Bitmap img;
    bool ok;
    // Scale 1 copies what is already on the screen. Other scales build a larger frame from the
    // same components, so this must happen before FrameEnd clears the overlay.
    if (r.scale == 1) {
      ok = backend_->ReadScreen(img);
    } else {
      RenderFrame big;
      BuildFrame(big, Screen::width() * r.scale, Screen::height() * r.scale);
      ok = backend_->DrawToImage(big, img);
      BuildFrame(*frame_, Screen::width(), Screen::height());  // keep the stats of the screen frame
    }
    if (!ok) Console::Error("Screenshot " + r.path + " not taken: the " + backend_->name() + " renderer cannot read frames back");
    // A failed read skips the file, but the handler below is told either way.
    ok = ok && img.WritePng(r.path);
    if (ok) Console::Log("Screenshot written to " + r.path);
    screenshotTaken(r.path, ok);
  }
}

// Requests still queued here were not served by Render. They are answered with a failure, so
// whoever waits for screenshotTaken is not left hanging.
void RenderSystem::FrameEnd() {
  Overlay::Clear();
  if (screenshots_.empty()) return;
  std::vector<ScreenshotRequest> requests;
  requests.swap(screenshots_);
  for (const ScreenshotRequest& r : requests) {
    Console::Error("Screenshot " + r.path + " not taken: nothing is rendered in a headless run");
    screenshotTaken(r.path, false);
  }
}

}  // namespace engine
