#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (GLES 3.0 where that is what the
// platform has). Pumps SDL events into the input system, focus and quit.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct WindowConfig {
  std::string title = "Netkick";
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  bool resizable = true;
  bool vsync = true;
};

class Window {
 public:
  // Null and a logged error when no window can be opened.
  static std::unique_ptr<Window> Open(const WindowConfig& config);
  ~Window();

  // Handles pending events; false once the user asked to close the window.
  bool PumpEvents();
  void Present();
  int drawableWidth() const;
  int drawableHeight() const;
  void* nativeHandle() const { return window_; }
  void* glContext() const { return context_; }
  bool isGles() const { return gles_; }

 private:
  Window() = default;
  void* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  bool closeRequested_ = false;
};

}  // namespace engine
