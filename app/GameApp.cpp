#include "app/GameApp.h"

#include <climits>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/AutoplayBot.h"
#include "app/AutoplayCareer.h"
#include "app/Balance.h"
#include "app/CareerPreset.h"
#include "app/MatchStats.h"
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
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"
#include "scenes/GameAssets.h"
#include "game/framework/log/Logger.h"
#include "game/persistence/ResetDataSO.h"
#include "scenes/SceneDataCheck.h"
#include "scenes/SceneRegistry.h"
#include "scenes/loader/SplashScene.h"
#if NETKICK_DEVELOPER_TOOLS
#include "scenes/debug/DeveloperOverlay.h"
#endif


namespace netkick::app {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kDefaultCaptureFrames = 60;
// A frame of a 3D scene should take no longer than this at the chosen quality: above a 60 Hz
// refresh, so a vsynced frame that keeps up passes, below the 33 ms of one that misses it.
constexpr float kQualityBudgetMs = 20.0f;

// False, with the reason on stderr, when the data folder cannot hold the store: a run that
// could save nothing must not pass for one that did.
bool ConfigurePaths(const Options& o, const char* argv0) {
  engine::Application::SetAssetsPath(o.assetsDir.empty() ? engine::FindAssetsPath(argv0) : o.assetsDir);
  std::string data = o.dataDir.empty() ? engine::DefaultDataPath() : o.dataDir;
  if (!engine::EnsureDirectory(data)) {
    std::fprintf(stderr, "netkick: the data folder '%s' cannot be used: it is not a folder and cannot be made one\n",
                 data.c_str());
    return false;
  }
  engine::Application::SetPersistentDataPath(data);
  if (engine::PreferenceStore::Path() == ":memory:") {
    std::fprintf(stderr, "netkick: no save store can be opened in the data folder '%s' (see the log)\n", data.c_str());
    return false;
  }
  return true;
}

volatile std::sig_atomic_t interrupted = 0;
extern "C" void OnInterrupt(int) { interrupted = 1; }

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
  auto* bot = holder->AddComponent<AutoplayBot>();
  bot->seed = seed;
  if (!o.botSkills.empty()) bot->hand = AutoplayBot::HandOfSkill(std::stof(o.botSkills.front()));
  if (o.stats || o.tournamentFirst > 0) {
    auto* stats = holder->AddComponent<MatchStats>();
    stats->stopAfterTournament = o.tournamentFirst - 1;
    stats->stopAfterCareer = o.stats;
  }
  return career;
}

// Fixed frames, as fast as the machine allows. A bot's career runs until its matches are
// played (or, with --frames, that many frames).
int RunHeadless(const Options& o, engine::Engine& eng, const AutoplayCareer* career) {
  int frames = o.frames > 0 ? o.frames : (career ? INT_MAX : 600);
  for (int i = 0; i < frames && !engine::Application::quitRequested() && !interrupted; ++i) eng.Step(kFrameTime);
  if (interrupted) {
    std::fprintf(stderr, "netkick: interrupted; the run stopped cleanly\n");
    return 130;
  }
  return career && career->stalled() ? 4 : 0;
}

// Without a display SDL probes the desktop drivers, and one of them prints a cryptic line about
// XDG_RUNTIME_DIR before giving up. A capture needs no screen, so it draws offscreen; a window
// cannot open, and the player is told what to run instead.
bool PrepareDisplay(bool capture) {
#if defined(__linux__)
  auto set = [](const char* name) { const char* v = std::getenv(name); return v && *v; };
  if (set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return true;
  if (!capture) {
    std::fprintf(stderr, "netkick: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                         "play needs one; use --headless, or --screenshot to draw offscreen\n");
    return false;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::printf("netkick: no display found; drawing the capture offscreen\n");
#else
  (void)capture;
#endif
  return true;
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
  if (!PrepareDisplay(capture)) return 1;
  engine::WindowConfig wc;
  wc.width = o.windowWidth;
  wc.height = o.windowHeight;
  wc.fullscreen = o.fullscreen;
  wc.vsync = !capture;
  // A capture keeps the full quality, so the same command gives the same picture. Otherwise the
  // saved level applies, or the renderer picks one from the first match frames (multisampling
  // off while it measures; the level's own applies from the next start).
  if (!capture) {
    engine::RenderQuality::EnableAutomatic(kQualityBudgetMs);
    wc.msaaSamples = engine::RenderQuality::automaticPending() ? 0 : engine::RenderQuality::settings().msaaSamples;
  }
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
  // A player's terminal shows only real problems; every line still reaches log.txt.
  engine::Console::SetEchoLevel(o.verbose ? engine::LogType::Log : engine::LogType::Error);
  if (o.balance) return RunBalance(o, argv0);
  // Headless, Ctrl-C or a TERM ends the run between two frames, so every store write is whole
  // (with a window, they come as the window's quit event).
  if (o.headless) {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
  }
  if (!ConfigurePaths(o, argv0)) return 2;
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
    netkick::scenes::CheckSceneData();
  } catch (const engine::DataError& e) {
    engine::Console::Error(std::string("Designer data is broken: ") + e.what());
    std::fprintf(stderr, "netkick: cannot start: %s\n", e.what());
    return 3;
  }

  if (o.tournamentFirst > 0 && !PrepareCareerAt(o.tournamentFirst - 1)) {
    std::fprintf(stderr, "netkick: the career has no tournament %d\n", o.tournamentFirst);
    return 2;
  }

  netkick::scenes::RegisterAllScenes();
  const std::string first = o.scene.empty() ? netkick::scenes::kBootScene : o.scene;
  if (!engine::SceneManager::IsRegistered(first)) {
    std::string names;
    for (const std::string& name : engine::SceneManager::RegisteredNames()) names += (names.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "netkick: no scene named '%s'; the scenes are: %s\n", first.c_str(), names.c_str());
    return 2;
  }
  AutoplayCareer* career = o.autoplay ? StartAutoplay(o, seed) : nullptr;
#if NETKICK_DEVELOPER_TOOLS
  if (o.developer) netkick::scenes::InstallDeveloperTools();
#endif
  eng->scenes().LoadScene(first);
  return o.headless ? RunHeadless(o, *eng, career) : RunWindowed(o, std::move(eng));
}

}  // namespace netkick::app
