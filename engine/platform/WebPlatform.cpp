#include "engine/platform/WebPlatform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstdio>
#include <string>
#endif

namespace engine::web {

#ifdef __EMSCRIPTEN__

namespace {
bool g_saveDirty = false;
}  // namespace
int g_frames = 0;

void SaveCommitted() { g_saveDirty = true; }

void FrameDone() {
  ++g_frames;
  if (!g_saveDirty) return;
  g_saveDirty = false;
  // The page's pre-script owns the sync: one at a time, another after it when more came.
  EM_ASM({
    if (Module.netkickSyncSaves) Module.netkickSyncSaves();
  });
}

void LoopEnded() {
  EM_ASM({
    if (Module.netkickEnded) Module.netkickEnded();
  });
}

#else

void SaveCommitted() {}
void FrameDone() {}
void LoopEnded() {}

#endif

}  // namespace engine::web

#ifdef __EMSCRIPTEN__
// Called by the page.
extern "C" {

EMSCRIPTEN_KEEPALIVE int netkick_web_frames() { return engine::web::g_frames; }

// The browser's back gesture is the device's back key.
EMSCRIPTEN_KEEPALIVE void netkick_web_back() {
  if (!engine::Engine::HasCurrent()) return;
  auto* input = engine::InputSystem::Get();
  input->Push({engine::InputEvent::Kind::KeyDown, static_cast<int>(engine::KeyCode::Escape), {}});
  input->Push({engine::InputEvent::Kind::KeyUp, static_cast<int>(engine::KeyCode::Escape), {}});
}

// A hidden tab is an app sent to the background: the game pauses, and the loop stops anyway.
EMSCRIPTEN_KEEPALIVE void netkick_web_visibility(int hidden) {
  engine::Application::NotifyFocus(!hidden);
  engine::Application::NotifyPause(hidden != 0);
}

// A saved whole number, or `fallback` when absent: lets the page (and its tests) read progress.
EMSCRIPTEN_KEEPALIVE int netkick_web_saved_int(const char* key, int fallback) {
  return engine::PreferenceStore::HasKey(key) ? engine::PreferenceStore::GetInt(key, fallback) : fallback;
}

// The scene in play, e.g. "Loader", "Menu", "NewMatchScene": the page's tests wait on it.
EMSCRIPTEN_KEEPALIVE const char* netkick_web_scene() {
  static std::string name;
  name = engine::Engine::HasCurrent() ? engine::Engine::Current().scenes().GetActiveScene().name() : "";
  return name.c_str();
}

// Where a finger finds the named button: "[x0,y0,x1,y1]", the part of it on the screen as
// shares of the canvas from its top left; "" while no such button is shown and pressable. Lets
// the page's tests tap buttons by name, whatever the layout.
EMSCRIPTEN_KEEPALIVE const char* netkick_web_button_rect(const char* objectName) {
  static char out[96];
  out[0] = 0;
  if (!engine::Engine::HasCurrent() || !objectName) return out;
  engine::SceneObject* o = engine::Engine::Current().Find(objectName);
  auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
  auto* rect = o ? engine::RectTransform::Of(*o) : nullptr;
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  if (!button || !button->IsInteractable() || !rect || w <= 0 || h <= 0) return out;
  const engine::Rect r = rect->screenRect();
  // Ours is bottom-left in pixels, the page's top-left.
  const float x0 = std::max(r.xMin(), 0.0f) / w, x1 = std::min(r.xMax(), w) / w;
  const float y0 = 1 - std::min(r.yMax(), h) / h, y1 = 1 - std::max(r.yMin(), 0.0f) / h;
  if (x0 >= x1 || y0 >= y1) return out;
  std::snprintf(out, sizeof out, "[%.5f,%.5f,%.5f,%.5f]", x0, y0, x1, y1);
  return out;
}

}
#endif
