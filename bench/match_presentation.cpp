// What the match presentation adds to a headless frame: the cameras, every canvas of the match
// screens and the crowd in the stands (a few hundred animated fans), with the scoreboard up.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "game/match/GlobalManager.h"
#include "scenes/match/presentation/MatchPresentation.h"

namespace {

void Presentation(benchmark::State& state, bool crowd) {
  BenchDataFolder data;
  engine::Engine eng;
  engine::Screen::Set(1080, 1920);
  {
    engine::BuildScope scope;
    netkick::scenes::MatchPresentationOptions options;
    options.crowd = crowd;
    netkick::scenes::BuildMatchPresentation(options);
  }
  eng.StepFrames(2);
  GlobalManager::OnMatchStart.Invoke();
  eng.StepFrames(30);
  for (auto _ : state) eng.Step(1.0f / 60.0f);
}

void BM_MatchPresentationFrame(benchmark::State& state) { Presentation(state, true); }
void BM_MatchPresentationFrameWithoutCrowd(benchmark::State& state) { Presentation(state, false); }
BENCHMARK(BM_MatchPresentationFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchPresentationFrameWithoutCrowd)->Unit(benchmark::kMicrosecond);

}  // namespace

NETKICK_BENCHMARK_MAIN();
