#include "app/GameApp.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Window.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/persistence/ResetDataSO.h"

namespace netkick::scenes {
void RegisterAllScenes();
}

namespace netkick::app {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

void ConfigurePaths(const Options& o, const char* argv0) {
  engine::Application::SetAssetsPath(o.assetsDir.empty() ? engine::FindAssetsPath(argv0) : o.assetsDir);
  std::string data = o.dataDir.empty() ? engine::DefaultDataPath() : o.dataDir;
  engine::EnsureDirectory(data);
  engine::Application::SetPersistentDataPath(data);
}

int RunHeadless(const Options& o, engine::Engine& eng) {
  int frames = o.frames > 0 ? o.frames : 600;
  for (int i = 0; i < frames && !engine::Application::quitRequested(); ++i) eng.Step(kFrameTime);
  return 0;
}

int RunWindowed(const Options& o, engine::Engine& eng) {
  engine::WindowConfig wc;
  wc.width = o.windowWidth;
  wc.height = o.windowHeight;
  wc.fullscreen = o.fullscreen;
  auto window = engine::Window::Open(wc);
  if (!window) {
    std::fprintf(stderr, "netkick: no window could be opened; try --headless\n");
    return 1;
  }
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  int frame = 0;
  while (window->PumpEvents() && !engine::Application::quitRequested()) {
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    eng.Step(dt);
    window->Present();
    if (o.frames > 0 && ++frame >= o.frames) break;
  }
  return 0;
}

// Developer command: no scene is built, so no asset holds progress in memory; erasing the
// store is the whole reset.
int ResetProgress() {
  std::string store = engine::PreferenceStore::Path();
  ResetDataSO reset;
  auto report = reset.ResetAll();
  engine::PreferenceStore::Close();
  std::printf("netkick: progress reset: erased %zu saved keys from %s\n", report.keysErased, store.c_str());
  return 0;
}

}  // namespace

int RunGame(const Options& o, const char* argv0) {
  if (o.verbose) engine::Console::SetEchoLevel(engine::LogType::Log);
  ConfigurePaths(o, argv0);
  if (o.resetProgress) return ResetProgress();
  engine::Application::SetHeadless(o.headless);
  engine::Random::InitState(o.seed.value_or(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())));

  engine::EngineConfig cfg;
  cfg.headless = o.headless;
  engine::Engine eng(cfg);
  netkick::scenes::RegisterAllScenes();
  if (!o.scene.empty()) {
    if (!engine::SceneManager::IsRegistered(o.scene)) {
      std::fprintf(stderr, "netkick: no scene named '%s'\n", o.scene.c_str());
      return 2;
    }
    eng.scenes().LoadScene(o.scene);
  }
  return o.headless ? RunHeadless(o, eng) : RunWindowed(o, eng);
}

}  // namespace netkick::app
