#include "engine/platform/MainLoop.h"

#include <chrono>
#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/platform/WebPlatform.h"
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {
struct BrowserLoop {
  std::function<bool(float)> frame;
  double last = 0;
};

void BrowserFrame(void* arg) {
  auto* loop = static_cast<BrowserLoop*>(arg);
  double now = emscripten_get_now();
  float dt = loop->last > 0 ? static_cast<float>((now - loop->last) / 1000.0) : 1.0f / 60.0f;
  loop->last = now;
  bool more = loop->frame(dt);
  web::FrameDone();  // also after the last frame: what it saved must reach the storage
  if (!more) {
    emscripten_cancel_main_loop();
    web::LoopEnded();
  }
}
}  // namespace

void RunMainLoop(std::function<bool(float)> frame) {
  // Owned by the page from here on: the browser calls it until the tab closes.
  auto* loop = new BrowserLoop{std::move(frame)};
  emscripten_set_main_loop_arg(BrowserFrame, loop, 0, 1);
}

bool MainLoopReturns() { return false; }

#else

void RunMainLoop(std::function<bool(float)> frame) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (;;) {
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (!frame(dt)) return;
  }
}

bool MainLoopReturns() { return true; }

#endif

}  // namespace engine
