// The night stadium match drawn in the game's default 540x960 window (off screen, SDL's
// offscreen driver over EGL) at each quality level: the whole frame's wall and processor time
// (engine step, drawing, present, a wait for the GPU; median and 99th percentile), the GL calls
// and draw calls of a frame as the GL layer counts them, and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cstdlib>

#include "BenchSupport.h"
#include "MatchBench.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderQuality.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

void BM_MatchFrameAtQuality(benchmark::State& state) {
  const auto level = static_cast<engine::QualityLevel>(state.range(0));
  BenchDataFolder folder;
  {
    engine::RenderQuality::Reset();
    engine::RenderQuality::Set(level);
    engine::EngineConfig config;
    config.headless = false;
    engine::Engine eng(config);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowConfig wc;
    wc.width = 540;
    wc.height = 960;
    wc.vsync = false;
    wc.msaaSamples = engine::RenderQuality::settings().msaaSamples;
    auto window = engine::Window::Open(wc);
    if (!window || !engine::RenderSystem::Get()->AttachWindow(*window)) {
      state.SkipWithError("no GL window (set SDL_VIDEODRIVER=offscreen)");
      return;
    }
    if (!netkick::bench::StartBotMatch(eng, "StadiumTennisSandNEW_Night")) {
      state.SkipWithError("the match scene has no ball");
      return;
    }
    // StartBotMatch sizes the screen for the benchmarks' portrait phone; this one is the window.
    engine::Screen::Set(540, 960);
    eng.StepFrames(30, netkick::bench::kFrame);
    engine::RenderSystem::Get()->Finish();
    const double cpu0 = CpuSeconds();
    std::vector<double> ms = netkick::bench::TimeDrawnFrames(state, eng, *window);
    const double cpuPerFrame = (CpuSeconds() - cpu0) / static_cast<double>(std::max<size_t>(ms.size(), 1));
    netkick::bench::ReportPercentiles(state, ms);
    const engine::FrameStats& s = engine::RenderSystem::Get()->lastFrameStats();
    state.counters["gl_calls"] = s.apiCalls;
    state.counters["gl_draws"] = s.apiDraws;
    state.counters["cpu_ms"] = cpuPerFrame * 1000;
    state.counters["fps"] = state.counters["median_ms"] > 0 ? 1000.0 / state.counters["median_ms"] : 0;
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["peak_rss_mb"] = u.ru_maxrss / 1024.0;
    state.SetLabel(engine::RenderQuality::Name(level));
  }
  engine::RenderQuality::Reset();
  GameAssets::Unload();
}
BENCHMARK(BM_MatchFrameAtQuality)->DenseRange(0, 2)->UseManualTime()->Iterations(180)->Unit(benchmark::kMillisecond);

}  // namespace

NETKICK_BENCHMARK_MAIN();
