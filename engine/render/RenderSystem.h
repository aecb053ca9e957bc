#pragma once
// The renderer as an engine system. After every frame's LateUpdate it drives camera brains,
// trails and particles (headless: cameras, and particles without moving them); at the render
// hook it culls and sorts what the enabled cameras see and hands the frame to its back end
// (null until a window is attached).
// At the end of every frame it clears the overlay, so UI lists never pile up.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"

namespace engine {

class Camera;
class CameraBrain;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;
class TrailRenderer;
class VirtualCamera;
class RenderBackend;
class Window;
struct RenderFrame;
struct FrameStats;
struct Bitmap;

// The enabled components of one kind, in the order they were enabled.
template <class T>
class RenderRegistry {
 public:
  void Add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  void Remove(T* item) { items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end()); }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

class RenderSystem : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  // Of the current engine; created with the null back end on first use.
  static RenderSystem* Get();
  // Null when the current engine has none yet.
  static RenderSystem* Find();

  template <class T>
  RenderRegistry<T>& registry() {
    return std::get<RenderRegistry<T>>(registries_);
  }

  void SetBackend(std::unique_ptr<RenderBackend> backend);
  RenderBackend& backend() { return *backend_; }
  // Draws into the window with OpenGL from now on; false (and a log line) when GL fails.
  bool AttachWindow(Window& window);

  // Fills `frame` with what the enabled cameras see, for a target of the given size.
  void BuildFrame(RenderFrame& frame, int width, int height);
  const FrameStats& lastFrameStats() const;

  // Writes the next rendered frame to a PNG at `scale` times the screen size. Headless, it
  // fails at the end of the frame. `screenshotTaken` reports (path, success) either way.
  void RequestScreenshot(const std::string& path, int scale = 1);
  Event<const std::string&, bool> screenshotTaken;
  // The frame the last Render drew, read back before it is presented.
  bool ReadScreen(Bitmap& out);
  void Finish();

  void AfterLateUpdate() override;
  void Render() override;
  void FrameEnd() override;
  void OnComponentDestroyed(Component* c) override;

 private:
  void TakeScreenshots();
  std::tuple<RenderRegistry<Camera>, RenderRegistry<CameraBrain>, RenderRegistry<VirtualCamera>, RenderRegistry<Light>,
             RenderRegistry<RenderSettings>, RenderRegistry<MeshRenderer>, RenderRegistry<LineRenderer>,
             RenderRegistry<TrailRenderer>, RenderRegistry<ParticleSystem>>
      registries_;
  std::unique_ptr<RenderBackend> backend_;
  std::unique_ptr<RenderFrame> frame_;
  std::unique_ptr<FrameStats> stats_;
  struct ScreenshotRequest {
    std::string path;
    int scale;
  };
  std::vector<ScreenshotRequest> screenshots_;
  std::chrono::steady_clock::time_point lastRender_{};
};

}  // namespace engine
