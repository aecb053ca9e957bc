#include "app/GameApp.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include <fmt/format.h>

#include "app/AutoplayBot.h"
#include "app/AutoplayCareer.h"
#include "app/Balance.h"
#include "app/CareerPreset.h"
#include "app/MatchStats.h"
#include "app/ReplayKeeper.h"
#include "app/ReplayRun.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/text/Localization.h"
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
// A frame of a 3D scene should take no longer than this at the chosen quality: a 60 Hz frame
// and a little for timer jitter, so a vsynced frame that keeps up passes, and one that misses
// (33 ms), or an unsynced one under 60 fps, does not.
constexpr float kQualityBudgetMs = 17.5f;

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

uint64_t ClockSeed() { return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()); }

// Fixed frames, as fast as the machine allows. A bot's career runs until its matches are
// played (or, with --frames, that many frames).
int RunHeadless(const Options& o, engine::Engine& eng, const AutoplayCareer* career) {
  int frames = o.frames > 0 ? o.frames : (career ? INT_MAX : 600);
  for (int i = 0; i < frames && !engine::Application::quitRequested() && !interrupted; ++i) eng.Step(kFrameTime);
  if (ReplayKeeper::instance && !ReplayKeeper::instance->WriteRecord()) return 1;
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
  double carry = 0;  // real time not yet stepped
  // Watching a replay: "watch again" in a player's run, or --replay in a window.
  std::unique_ptr<ReplayViewer> viewer;
  bool replayOnly = false;  // --replay: the run ends with the replay
  int titleSpeed = 0;
  int exitCode = 0;
};

bool AttachRenderer(WindowedRun& run) {
  run.renderer = engine::RenderSystem::Get();
  if (!run.renderer->AttachWindow(*run.window)) {
    std::fprintf(stderr, "netkick: the OpenGL renderer could not start (see the log)\n");
    return false;
  }
  return true;
}

// A fresh live run after a replay was watched: the player's store, a new seed, the title.
bool StartLiveAgain(WindowedRun& run) {
  run.eng.reset();
  ResetForNewRun();
  const uint64_t seed = ClockSeed();
  engine::Random::InitState(seed);
  engine::Replay start = StartOfRun(seed, "Loader");
  if (BootGame(false, run.eng) != 0 || !AttachRenderer(run)) return false;
  StartKeeping(std::move(start), true, {});
  run.eng->scenes().LoadScene("Loader");
  return true;
}

// "Watch again": the live run ends, the replay plays in the same window, then a new run starts.
bool WatchReplay(WindowedRun& run, const std::string& path) {
  std::string error;
  auto replay = engine::Replay::Load(path, error);
  if (!replay) {
    engine::Console::Error("The replay " + path + " cannot be watched: " + error);
    return true;
  }
  auto viewer = std::make_unique<ReplayViewer>();
  if (viewer->Begin(std::move(*replay), false, run.eng) != 0 || !AttachRenderer(run)) return false;
  viewer->Start();
  run.viewer = std::move(viewer);
  return true;
}

// One shown frame of a replay; false when the loop should end.
bool ShowReplayFrame(WindowedRun& run, float realDt) {
  if (run.viewer->speed != run.titleSpeed) {
    run.titleSpeed = run.viewer->speed;
    run.window->SetTitle(fmt::format("Netkick replay {}x", run.titleSpeed));
  }
  if (run.viewer->Advance(*run.eng, realDt)) {
    if (run.viewer->drew()) run.window->Present();
    else std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
  }
  std::string line;
  const bool same = run.viewer->Verdict(line);
  std::printf("netkick: %s\n", line.c_str());
  run.viewer.reset();
  run.window->SetTitle("Netkick");
  run.titleSpeed = 0;
  if (run.replayOnly) {
    run.exitCode = same ? 0 : 5;
    return false;
  }
  return StartLiveAgain(run);
}

// A player's frame: whole 1/60 s steps for the real time passed, so a match plays the same on
// any display and its replay plays back bit for bit. The steps taken.
int StepLive(WindowedRun& run, float realDt, bool capture) {
  int steps = 1;
  if (!capture) {
    run.carry = std::clamp(run.carry + realDt, 0.0, 4.0 * kFrameTime);
    steps = static_cast<int>(std::lround(run.carry / kFrameTime));
    run.carry = std::max(0.0, run.carry - steps * kFrameTime);
  }
  if (steps == 0) {
    // Nothing is due: wait for the next step rather than spin (a screen faster than 60 Hz).
    std::this_thread::sleep_for(std::chrono::duration<double>(std::max(0.0, kFrameTime / 2 - run.carry)));
    return 0;
  }
  for (int i = 0; i < steps; ++i) {
    run.eng->SetRenderSkipped(i + 1 < steps);
    run.eng->Step(kFrameTime);
  }
  run.eng->SetRenderSkipped(false);
  run.window->Present();
  return steps;
}

engine::WindowConfig WindowFor(const Options& o, bool capture) {
  engine::WindowConfig wc;
  wc.width = o.windowWidth;
  wc.height = o.windowHeight;
  wc.fullscreen = o.fullscreen;
  wc.vsync = !capture;
  return wc;
}

int RunWindowed(const Options& o, std::unique_ptr<engine::Engine> eng, std::unique_ptr<ReplayViewer> viewer,
                const std::function<void()>& start) {
  const bool capture = !o.screenshot.empty();
  if (!PrepareDisplay(capture)) return 1;
  engine::WindowConfig wc = WindowFor(o, capture);
  // A capture keeps the full quality, so the same command gives the same picture. Otherwise the
  // saved level applies, or the renderer picks one from the first match frames.
  if (!capture) {
    engine::RenderQuality::EnableAutomatic(kQualityBudgetMs);
    wc.msaaSamples = engine::RenderQuality::windowSamples();
  }
  auto run = std::make_shared<WindowedRun>();
  run->eng = std::move(eng);
  run->window = engine::Window::Open(wc);
  if (!run->window) {
    std::fprintf(stderr, "netkick: no window could be opened; try --headless (or SDL_VIDEODRIVER=offscreen)\n");
    return 1;
  }
  if (!AttachRenderer(*run)) return 1;
  run->viewer = std::move(viewer);
  run->replayOnly = run->viewer != nullptr;
  start();

  // A capture runs a fixed number of fixed-length frames, so the same command gives the same
  // picture.
  run->frames = capture && o.frames <= 0 ? kDefaultCaptureFrames : o.frames;
  run->screenshot = o.screenshot;
  WindowedRun* r = run.get();
  run->renderer->screenshotTaken += engine::Delegate<void(const std::string&, bool)>::FromCallable(
      [r](const std::string&, bool ok) { r->written = ok; });

  engine::RunMainLoop([run, capture](float realDt) {
    if (!run->window->PumpEvents() || engine::Application::quitRequested()) return false;
    if (run->viewer) return ShowReplayFrame(*run, realDt);
    bool lastFrame = run->frames > 0 && run->frame + 1 >= run->frames;
    if (capture && lastFrame) run->renderer->RequestScreenshot(run->screenshot);
    run->frame += StepLive(*run, realDt, capture);
    if (auto watch = ReplayKeeper::TakeWatchRequest(); watch && !capture) return WatchReplay(*run, *watch);
    return !(run->frames > 0 && run->frame >= run->frames);
  });
  if (ReplayKeeper::instance && !ReplayKeeper::instance->WriteRecord()) return 1;
  if (capture && !run->written) {
    std::fprintf(stderr, "netkick: the screenshot %s was not written (see the log)\n", o.screenshot.c_str());
    return 1;
  }
  return run->exitCode;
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

engine::Replay StartOfRun(uint64_t seed, const std::string& scene) {
  engine::Replay r;
  r.version = engine::Application::version();
  r.dataVersion = DataVersion();
  r.seed = seed;
  r.language = engine::Localization::SystemLanguage();
  r.scene = scene;
  r.store = engine::PreferenceStore::Entries();
  return r;
}

// A player's run keeps its matches, any run a replay beside the log for an error, and --record
// the whole run.
void StartKeeping(engine::Replay start, bool keepMatches, const std::string& record) {
  start.screenWidth = engine::Screen::width();
  start.screenHeight = engine::Screen::height();
  engine::SceneObject* holder = engine::CreateObject("Replays");
  engine::Engine::Current().BeginBuild();
  auto* keeper = holder->AddComponent<ReplayKeeper>();
  keeper->start = std::move(start);
  keeper->keepMatches = keepMatches;
  keeper->recordPath = record;
  engine::Engine::Current().EndBuild();
}

int BootGame(bool headless, std::unique_ptr<engine::Engine>& eng) {
  engine::EngineConfig cfg;
  cfg.headless = headless;
  eng = std::make_unique<engine::Engine>(cfg);
  StartLogFile();  // first, so that even a refusal to start is in the log file
  try {
    GameAssets::LoadAll();
    netkick::scenes::CheckSceneData();
  } catch (const engine::DataError& e) {
    engine::Console::Error(std::string("Designer data is broken: ") + e.what());
    std::fprintf(stderr, "netkick: cannot start: %s\n", e.what());
    return 3;
  }
  netkick::scenes::RegisterAllScenes();
  return 0;
}

namespace {

// --replay FILE: refused with the reason (2), played back as recorded (0), or not (5).
int RunReplay(const Options& o) {
  std::string error;
  auto replay = engine::Replay::Load(o.replay, error);
  if (replay) error = ReplayMismatch(*replay);
  if (!error.empty()) {
    std::fprintf(stderr, "netkick: cannot replay %s: %s\n", o.replay.c_str(), error.c_str());
    return 2;
  }
  engine::Application::SetHeadless(o.headless);
  auto viewer = std::make_unique<ReplayViewer>();
  viewer->speed = o.speed;
  std::unique_ptr<engine::Engine> eng;
  if (int refused = viewer->Begin(std::move(*replay), o.headless, eng)) return refused;
  if (!o.headless) {
    // The window has the recorded screen's size, so every touch lands where it did.
    Options windowed = o;
    windowed.windowWidth = viewer->replay().screenWidth;
    windowed.windowHeight = viewer->replay().screenHeight;
    ReplayViewer* v = viewer.get();
    return RunWindowed(windowed, std::move(eng), std::move(viewer), [v] { v->Start(); });
  }
  viewer->Start();
  viewer->RunToEnd(*eng);
  std::string line;
  const bool same = viewer->Verdict(line);
  std::printf("netkick: %s\n", line.c_str());
  return same ? 0 : 5;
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
  if (!o.replay.empty()) return RunReplay(o);
  engine::Application::SetHeadless(o.headless);
  const uint64_t seed = o.seed.value_or(ClockSeed());
  const std::string first = o.scene.empty() ? netkick::scenes::kBootScene : o.scene;
  engine::Replay start = StartOfRun(seed, first);
  engine::Random::InitState(seed);

  std::unique_ptr<engine::Engine> eng;
  if (int refused = BootGame(o.headless, eng)) return refused;

  if (o.tournamentFirst > 0 && !PrepareCareerAt(o.tournamentFirst - 1)) {
    std::fprintf(stderr, "netkick: the career has no tournament %d\n", o.tournamentFirst);
    return 2;
  }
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
  // A player's run keeps its matches; a capture or a tournament preset keeps nothing, a
  // recorded run its whole self; any of them a replay for an error.
  const bool player = !o.headless && o.screenshot.empty() && o.tournamentFirst == 0;
  auto begin = [&, first] {
    if (o.tournamentFirst == 0 && o.screenshot.empty()) StartKeeping(std::move(start), player, o.record);
    engine::Engine::Current().scenes().LoadScene(first);
  };
  if (o.headless) {
    begin();
    return RunHeadless(o, *eng, career);
  }
  return RunWindowed(o, std::move(eng), nullptr, begin);
}

}  // namespace netkick::app
