#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (GLES 3.0 where that is what the
// platform has), high-DPI aware, multisampled where the driver allows. Pumps SDL events into
// the input system, focus and quit. With SDL_VIDEODRIVER=offscreen it needs no display at all
// (EGL on Mesa), which is how tests and benchmarks render real frames.
#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"

namespace engine {

enum class GraphicsApi { Auto, DesktopGL, GLES };

struct WindowConfig {
  std::string title = "Netkick";
  int width = 540;  // window points; the drawable may hold more pixels on high-DPI screens
  int height = 960;
  bool fullscreen = false;
  bool resizable = true;
  bool vsync = true;
  int msaaSamples = 4;  // 0 turns multisampling off; falls back to none when unsupported
  GraphicsApi api = GraphicsApi::Auto;  // Auto: GL 3.3 core, else GLES 3.0
};

class Window {
 public:
  // Null and a logged error when no window can be opened.
  static std::unique_ptr<Window> Open(const WindowConfig& config);
  ~Window();

  // Handles pending events; false once the user asked to close the window.
  bool PumpEvents();
  void Present();
  void MakeCurrent();
  void SetTitle(const std::string& title);
  int drawableWidth() const;
  int drawableHeight() const;
  void* nativeHandle() const { return window_; }
  void* glContext() const { return context_; }
  bool isGles() const { return gles_; }
  int msaaSamples() const { return samples_; }
  static std::string videoDriver();
  static void* GetProcAddress(const char* name);

  // Raised while the GL context still exists, just before the window goes away.
  Event<> closing;

 private:
  Window() = default;
  void UpdateScreen();
  void* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  int samples_ = 0;
  bool closeRequested_ = false;
};

}  // namespace engine
