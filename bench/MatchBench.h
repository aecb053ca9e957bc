#pragma once
// What the match and launch benchmarks share: a career match scene with the autoplay bot on the
// user's side, a window drawn off screen, and the median and 99th percentile of frame times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "scenes/GameAssets.h"
#include "game/match/BallBehaviour.h"

namespace netkick::scenes {
void RegisterAllScenes();
}

namespace netkick::bench {

constexpr float kFrame = 1.0f / 60.0f;

// Loads the match scene `court` with the bot playing the user's side, and plays into the
// first rally. False when the scene has no ball.
inline bool StartBotMatch(engine::Engine& eng, const std::string& court, uint64_t seed = 3) {
  engine::Random::InitState(seed);
  engine::Screen::Set(1080, 1920);
  if (!GameAssets::Loaded()) GameAssets::LoadAll();
  netkick::scenes::RegisterAllScenes();
  engine::SceneObject* bot = engine::CreateObject("Autoplay");
  bot->AddComponent<netkick::app::AutoplayBot>()->seed = seed;
  eng.scenes().LoadScene(court);
  eng.StepFrames(360, kFrame);
  return BallBehaviour::instance != nullptr;
}

// A 1080x1920 window drawn off screen with the renderer attached; null, and the benchmark
// skipped, where no GL context can be had. Make the engine (not headless) first.
inline std::unique_ptr<engine::Window> OffscreenWindow(benchmark::State& state, int msaaSamples = 4) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::WindowConfig wc;
  wc.msaaSamples = msaaSamples;
  wc.width = 1080;
  wc.height = 1920;
  wc.vsync = false;
  auto window = engine::Window::Open(wc);
  if (!window || !engine::RenderSystem::Get()->AttachWindow(*window)) {
    state.SkipWithError("no GL window (set SDL_VIDEODRIVER=offscreen)");
    return nullptr;
  }
  return window;
}

// One whole drawn frame per benchmark iteration (engine step, render, present and a wait for
// the GPU), its wall time as the iteration's time; the frame times in milliseconds.
inline std::vector<double> TimeDrawnFrames(benchmark::State& state, engine::Engine& eng, engine::Window& window) {
  std::vector<double> ms;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    eng.Step(kFrame);
    window.Present();
    engine::RenderSystem::Get()->Finish();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    ms.push_back(seconds * 1000);
  }
  return ms;
}

inline void ReportPercentiles(benchmark::State& state, std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  auto at = [&](double p) { return ms[std::min(ms.size() - 1, static_cast<size_t>(p * (ms.size() - 1) + 0.5))]; };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
}

}  // namespace netkick::bench
