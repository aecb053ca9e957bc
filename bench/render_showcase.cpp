// Frame time of the Showcase at 1080x1920, drawn off screen (SDL's offscreen driver over EGL).
// Each iteration is one whole frame: engine step, render, present and a wait for the GPU, so
// the figures are what a player would feel. Reports the median and the 99th percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSystem.h"

namespace netkick::scenes {
void RegisterAllScenes();
}

namespace {

void ShowcaseFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Random::InitState(1);
  engine::EngineConfig config;
  config.headless = false;
  engine::Engine eng(config);
  engine::WindowConfig wc;
  wc.width = 1080;
  wc.height = 1920;
  wc.vsync = false;
  wc.msaaSamples = static_cast<int>(state.range(0));
  auto window = engine::Window::Open(wc);
  if (!window || !engine::RenderSystem::Get()->AttachWindow(*window)) {
    state.SkipWithError("no GL window (set SDL_VIDEODRIVER=offscreen)");
    return;
  }
  netkick::scenes::RegisterAllScenes();
  eng.scenes().LoadScene("Showcase");
  // Past the opening camera blend, into open play.
  for (int i = 0; i < 150; ++i) eng.Step(1.0f / 60);
  engine::RenderSystem::Get()->Finish();

  std::vector<double> ms;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    eng.Step(1.0f / 60);
    window->Present();
    engine::RenderSystem::Get()->Finish();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    ms.push_back(seconds * 1000);
  }
  std::sort(ms.begin(), ms.end());
  auto pct = [&](double p) { return ms[std::min(ms.size() - 1, static_cast<size_t>(p * (ms.size() - 1) + 0.5))]; };
  state.counters["median_ms"] = pct(0.5);
  state.counters["p99_ms"] = pct(0.99);
  const engine::FrameStats& s = engine::RenderSystem::Get()->lastFrameStats();
  state.counters["draws"] = s.opaqueDraws + s.blendedDraws;
  state.counters["casters"] = s.shadowCasters;
}

}  // namespace

BENCHMARK(ShowcaseFrame)->Name("Showcase_1080x1920/msaa")->Arg(0)->Arg(4)->UseManualTime()->Iterations(240)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
