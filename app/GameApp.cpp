#include "app/GameApp.h"

#include <climits>

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/AutoplayBot.h"
#include "app/AutoplayCareer.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Paths.h"
#include "engine/data/DataReader.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Window.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "scenes/GameAssets.h"
#include "game/framework/log/Logger.h"
#include "game/persistence/ResetDataSO.h"
#include "scenes/SceneRegistry.h"


namespace netkick::app {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kDefaultCaptureFrames = 60;

void ConfigurePaths(const Options& o, const char* argv0) {
  engine::Application::SetAssetsPath(o.assetsDir.empty() ? engine::FindAssetsPath(argv0) : o.assetsDir);
  std::string data = o.dataDir.empty() ? engine::DefaultDataPath() : o.dataDir;
  engine::EnsureDirectory(data);
  engine::Application::SetPersistentDataPath(data);
}

// The log file lives for the whole run, so it hears every line from the first scene on.
void StartLogFile() {
  engine::SceneObject* logger = engine::CreateObject("Logger");
  engine::DontDestroyOnLoad(logger);
  logger->AddComponent<Tarnel::Logger>();
}

// The bot plays the user's side through the scripted finger and the run writes a line per match.
netkick::app::AutoplayCareer* StartAutoplay(const Options& o, uint64_t seed) {
  engine::SceneObject* holder = engine::CreateObject("Autoplay");
  auto* career = holder->AddComponent<AutoplayCareer>();
  career->matches = o.matches;
  holder->AddComponent<AutoplayBot>()->seed = seed;
  return career;
}

// Fixed frames, as fast as the machine allows. A bot's career runs until its matches are
// played (or, with --frames, that many frames).
int RunHeadless(const Options& o, engine::Engine& eng, const AutoplayCareer* career) {
  int frames = o.frames > 0 ? o.frames : (career ? INT_MAX : 600);
  for (int i = 0; i < frames && !engine::Application::quitRequested(); ++i) eng.Step(kFrameTime);
  return career && career->stalled() ? 4 : 0;
}

// Everything the frame loop uses, on the heap: in the browser the loop outlives this call.
struct WindowedRun {
  std::unique_ptr<engine::Engine> eng;  // outlives the window, as the renderer's data needs
  std::unique_ptr<engine::Window> window;
  engine::RenderSystem* renderer = nullptr;
  std::string screenshot;
  int frames = 0;
  int frame = 0;
  bool written = false;
};

int RunWindowed(const Options& o, std::unique_ptr<engine::Engine> eng) {
  const bool capture = !o.screenshot.empty();
  engine::WindowConfig wc;
  wc.width = o.windowWidth;
  wc.height = o.windowHeight;
  wc.fullscreen = o.fullscreen;
  wc.vsync = !capture;
  auto run = std::make_shared<WindowedRun>();
  run->eng = std::move(eng);
  run->window = engine::Window::Open(wc);
  if (!run->window) {
    std::fprintf(stderr, "netkick: no window could be opened; try --headless (or SDL_VIDEODRIVER=offscreen)\n");
    return 1;
  }
  run->renderer = engine::RenderSystem::Get();
  if (!run->renderer->AttachWindow(*run->window)) {
    std::fprintf(stderr, "netkick: the OpenGL renderer could not start (see the log)\n");
    return 1;
  }

  // A capture runs a fixed number of fixed-length frames, so the same command gives the
  // same picture.
  run->frames = capture && o.frames <= 0 ? kDefaultCaptureFrames : o.frames;
  run->screenshot = o.screenshot;
  WindowedRun* r = run.get();
  run->renderer->screenshotTaken += engine::Delegate<void(const std::string&, bool)>::FromCallable(
      [r](const std::string&, bool ok) { r->written = ok; });

  engine::RunMainLoop([run, capture](float realDt) {
    if (!run->window->PumpEvents() || engine::Application::quitRequested()) return false;
    float dt = capture ? kFrameTime : realDt;
    bool lastFrame = run->frames > 0 && run->frame + 1 >= run->frames;
    if (capture && lastFrame) run->renderer->RequestScreenshot(run->screenshot);
    run->eng->Step(dt);
    run->window->Present();
    ++run->frame;
    return !lastFrame;
  });
  if (capture && !run->written) {
    std::fprintf(stderr, "netkick: the screenshot %s was not written (see the log)\n", o.screenshot.c_str());
    return 1;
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
  if (o.headless && !o.screenshot.empty()) {
    std::fprintf(stderr, "netkick: --screenshot needs a renderer; drop --headless (with no display, set SDL_VIDEODRIVER=offscreen)\n");
    return 2;
  }
  engine::Application::SetHeadless(o.headless);
  const uint64_t seed = o.seed.value_or(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  engine::Random::InitState(seed);

  engine::EngineConfig cfg;
  cfg.headless = o.headless;
  auto eng = std::make_unique<engine::Engine>(cfg);
  StartLogFile();  // first, so that even a refusal to start is in the log file

  try {
    GameAssets::LoadAll();
  } catch (const engine::DataError& e) {
    engine::Console::Error(std::string("Designer data is broken: ") + e.what());
    std::fprintf(stderr, "netkick: cannot start: %s\n", e.what());
    return 3;
  }

  netkick::scenes::RegisterAllScenes();
  const std::string first = o.scene.empty() ? "Loader" : o.scene;
  if (!engine::SceneManager::IsRegistered(first)) {
    std::fprintf(stderr, "netkick: no scene named '%s'\n", first.c_str());
    return 2;
  }
  AutoplayCareer* career = o.autoplay ? StartAutoplay(o, seed) : nullptr;
  eng->scenes().LoadScene(first);
  return o.headless ? RunHeadless(o, *eng, career) : RunWindowed(o, std::move(eng));
}

}  // namespace netkick::app
