// Frame time of a career match at 1080x1920, drawn off screen (SDL's offscreen driver over EGL):
// the night stadium, its stands, crowd and floodlights, both characters and the ball in play
// with the bot on the user's side. Each iteration is one whole frame: engine step, render,
// present and a wait for the GPU. Reports the median and the 99th percentile.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchSupport.h"
#include "MatchBench.h"
#include "engine/render/RenderFrame.h"
#include "game/characters/EnemyBehaviour.h"

namespace {

void BM_MatchFrameRendered(benchmark::State& state, const char* court) {
  BenchDataFolder folder;
  {
    engine::EngineConfig config;
    config.headless = false;
    engine::Engine eng(config);
    auto window = netkick::bench::OffscreenWindow(state);
    if (!window) return;
    if (!netkick::bench::StartBotMatch(eng, court)) {
      state.SkipWithError("the match scene has no ball");
      return;
    }
    engine::RenderSystem::Get()->Finish();
    std::vector<double> ms;
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      eng.Step(netkick::bench::kFrame);
      window->Present();
      engine::RenderSystem::Get()->Finish();
      double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      state.SetIterationTime(seconds);
      ms.push_back(seconds * 1000);
    }
    netkick::bench::ReportPercentiles(state, ms);
    const engine::FrameStats& s = engine::RenderSystem::Get()->lastFrameStats();
    state.counters["draws"] = s.opaqueDraws + s.blendedDraws;
  }
  GameAssets::Unload();
}
BENCHMARK_CAPTURE(BM_MatchFrameRendered, night_stadium, "StadiumTennisSandNEW_Night")
    ->UseManualTime()->Iterations(240)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatchFrameRendered, beach, "NewMatchScene")->UseManualTime()->Iterations(240)->Unit(benchmark::kMillisecond);

}  // namespace

NETKICK_BENCHMARK_MAIN();
