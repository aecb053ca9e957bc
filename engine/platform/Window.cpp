/*
 * Owns the SDL window and its OpenGL context, and translates SDL events into engine input and
 * application notices. Open tries context settings in order of preference until one works, then
 * publishes the screen size. After that the caller pumps events and presents once per frame;
 * PumpEvents refreshes the screen values when the size or display changes. Positions leave here in
 * drawable pixels with the origin at the bottom left, which on high-DPI displays differ from SDL's
 * window points.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <algorithm>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Component.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// The ranges rely on both enums numbering letters, digits and function keys in sequence: SDLK_c is
// A + 2. Keys without a match become None, which PumpEvents drops.
KeyCode MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    // On many layouts plus shares a key with equals, so it works without Shift.
    case SDLK_PLUS: case SDLK_EQUALS: case SDLK_KP_PLUS: return KeyCode::Plus;
    case SDLK_MINUS: case SDLK_KP_MINUS: return KeyCode::Minus;
    default: return KeyCode::None;
  }
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowConfig& config) {
  // Before the video system starts: per-monitor DPI awareness where the platform has it.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Console::Error(std::string("Could not start the video system: ") + SDL_GetError());
    return nullptr;
  }
  // SDL would otherwise make up touches from the mouse and mouse events from touches, and one tap
  // would arrive twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  int width = config.width, height = config.height;
  GraphicsApi api = config.api;
#ifdef __EMSCRIPTEN__
  // WebGL 2 is GLES 3.0; the page's style sizes the canvas, so the window takes that size.
  api = GraphicsApi::GLES;
  double cssW = 0, cssH = 0;
  // If the page gives no usable size, the configured one stays.
  if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) == EMSCRIPTEN_RESULT_SUCCESS && cssW > 0 && cssH > 0) {
    width = static_cast<int>(cssW);
    height = static_cast<int>(cssH);
  }
#endif
  std::unique_ptr<Window> w(new Window());
  struct Attempt { int profile, major, minor; bool gles; int samples; };
  std::vector<Attempt> attempts;
  int samples = std::max(0, config.msaaSamples);
  // Desktop GL is tried before GLES, and each with multisampling before without. When the API is
  // left open and 4 samples are wanted, that makes four attempts: 3.3 with 4, 3.3 with 0, ES 3.0
  // with 4, ES 3.0 with 0.
  for (bool gles : {false, true}) {
    if ((gles && api == GraphicsApi::DesktopGL) || (!gles && api == GraphicsApi::GLES)) continue;
    int profile = gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE;
    if (samples > 0) attempts.push_back({profile, 3, gles ? 0 : 3, gles, samples});
    attempts.push_back({profile, 3, gles ? 0 : 3, gles, 0});
  }
  std::string lastError;
  for (const Attempt& a : attempts) {
    // SDL reads these attributes when it creates the window and context, so they come first, and
    // each attempt sets the full list so that nothing carries over from the one before.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.samples);
    SDL_Window* win = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       width, height, flags);
    if (!win) {
      lastError = SDL_GetError();
      continue;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(win);
    if (!ctx) {
      lastError = SDL_GetError();
      // The window was made for this attempt's pixel format, so the next attempt needs a new one.
      SDL_DestroyWindow(win);
      continue;
    }
    // What was really obtained is kept, which may be fewer samples or another API than the first
    // choice.
    w->window_ = win;
    w->context_ = ctx;
    w->gles_ = a.gles;
    w->samples_ = a.samples;
    break;
  }
  if (!w->window_) {
    Console::Error("Could not open a window with OpenGL 3.3 or GLES 3.0 (video driver " + videoDriver() + "): " + lastError);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // Applies to the current context, which SDL_GL_CreateContext has just made this one.
  SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
  w->UpdateScreen();
  return w;
}

Window::~Window() {
  if (context_) {
    // The context is made current before closing() runs, so that OpenGL calls made from there
    // reach this context while it still exists. It is deleted after that, and the window last.
    MakeCurrent();
    closing();
  }
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::MakeCurrent() {
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(static_cast<SDL_Window*>(window_), title.c_str()); }

// SDL returns null while no video driver is running, which would not do for a std::string.
std::string Window::videoDriver() {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "none";
}

void* Window::GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

// Density falls back to 160 when the display is unknown or reports none. The size is in drawable
// pixels, the unit PumpEvents uses for positions.
void Window::UpdateScreen() {
  float dpi = 160;
  int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(window_));
  float ddpi = 0;
  if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) dpi = ddpi;
  Screen::Set(drawableWidth(), drawableHeight(), dpi);
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  return w;
}
int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  return h;
}

// Empties SDL's queue. Without a current engine, input events are taken and dropped while window
// and application events still work. Once a quit has been seen, this and later calls return false.
bool Window::PumpEvents() {
  InputSystem* input = Engine::HasCurrent() ? InputSystem::Get() : nullptr;
  int winW = 1, winH = 1;
  SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &winW, &winH);
  int dw = drawableWidth(), dh = drawableHeight();
  // A window of 800 by 600 points with 1600 by 1200 pixels gives a factor of 2, so SDL's point
  // (100, 50) becomes (200, 1100).
  float sx = winW > 0 ? static_cast<float>(dw) / winW : 1, sy = winH > 0 ? static_cast<float>(dh) / winH : 1;
  // SDL's origin is top-left in window points; ours is bottom-left in drawable pixels.
  auto toScreen = [&](float x, float y) { return Vector2(x * sx, dh - y * sy); };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: closeRequested_ = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::NotifyFocus(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::NotifyFocus(false);
        // Moving to another display can change the density even if the size stays the same.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) UpdateScreen();
        break;
      case SDL_APP_WILLENTERBACKGROUND: Application::NotifyPause(true); break;
      case SDL_APP_DIDENTERFOREGROUND: Application::NotifyPause(false); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // Mouse events that SDL derives from touch are skipped, as the finger events below already
        // cover them.
        if (!input || e.button.which == SDL_TOUCH_MOUSEID) break;
        // Left is 0, right is 1, and the remaining buttons share 2.
        int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        input->Push({e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp, b,
                     toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
        break;
      }
      case SDL_MOUSEMOTION:
        if (input && e.motion.which != SDL_TOUCH_MOUSEID)
          input->Push({InputEvent::Kind::MouseMove, 0, toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
        break;
      case SDL_MOUSEWHEEL:
        if (input) input->Push({InputEvent::Kind::Scroll, 0, Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y))});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (!input) break;
        // Finger positions run from 0 to 1, so they are scaled by the drawable size and not by sx
        // and sy: y = 0.25 on a height of 1200 becomes 900.
        InputEvent::Kind k = e.type == SDL_FINGERDOWN ? InputEvent::Kind::FingerDown
                             : e.type == SDL_FINGERUP ? InputEvent::Kind::FingerUp
                                                      : InputEvent::Kind::FingerMove;
        // Normalised to the window; finger ids can be large, fold them into small ints.
        input->Push({k, static_cast<int>(e.tfinger.fingerId & 0x7fffffff), Vector2(e.tfinger.x * dw, dh - e.tfinger.y * dh)});
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Repeats are dropped, so a held key gives one KeyDown until it is released.
        if (!input || e.key.repeat) break;
        KeyCode kc = MapKey(e.key.keysym.sym);
        if (kc != KeyCode::None)
          input->Push({e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, static_cast<int>(kc), {}});
        break;
      }
      default: break;
    }
  }
  return !closeRequested_;
}

// Shows the finished back buffer; with vsync in force this can wait for the display.
void Window::Present() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

}  // namespace engine
