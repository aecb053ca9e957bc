#include "engine/platform/WebPlatform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/core/Application.h"
#include "engine/core/Component.h"  // before Engine.h, whose templates need it complete
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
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

#else

void SaveCommitted() {}
void FrameDone() {}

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

}
#endif
