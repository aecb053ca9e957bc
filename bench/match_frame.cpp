// A live match headless: the game logic and the physics of one frame of a career court with
// both characters, the ball and the autoplay bot on the user's side (median and 99th
// percentile), and how much faster than real time a whole bot match runs.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchSupport.h"
#include "MatchBench.h"
#include "engine/core/Time.h"
#include "game/characters/EnemyBehaviour.h"
#include "game/match/GlobalManager.h"

namespace {

using netkick::bench::kFrame;

void BM_MatchFrameHeadless(benchmark::State& state) {
  BenchDataFolder folder;
  {
    engine::Engine eng;
    if (!netkick::bench::StartBotMatch(eng, "StadiumTennisSand")) {
      state.SkipWithError("the match scene has no ball");
      return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      eng.Step(kFrame);
      double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      state.SetIterationTime(seconds);
      ms.push_back(seconds * 1000);
    }
    netkick::bench::ReportPercentiles(state, ms);
  }
  GameAssets::Unload();
}
BENCHMARK(BM_MatchFrameHeadless)->UseManualTime()->Iterations(3600)->Unit(benchmark::kMicrosecond);

// One whole match to three, as the headless career plays it.
void BM_AutoplayMatchRatio(benchmark::State& state) {
  BenchDataFolder folder;
  double simulated = 0, wall = 0;
  uint64_t seed = 7;
  for (auto _ : state) {
    engine::Engine eng;
    netkick::bench::StartBotMatch(eng, "Stadium", seed++);
    bool over = false;
    auto onEnd = engine::Delegate<void()>::FromCallable([&] { over = true; });
    GlobalManager::onPlayerWin += onEnd;
    GlobalManager::onPlayerLose += onEnd;
    const double begin = engine::Time::unscaledTime();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 60 * 60 * 10 && !over; ++i) eng.Step(kFrame);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += engine::Time::unscaledTime() - begin;
    GlobalManager::onPlayerWin -= onEnd;
    GlobalManager::onPlayerLose -= onEnd;
    if (!over) state.SkipWithError("the match did not end");
  }
  state.counters["simulated_s"] = simulated / state.iterations();
  state.counters["ratio"] = wall > 0 ? simulated / wall : 0;
  GameAssets::Unload();
}
BENCHMARK(BM_AutoplayMatchRatio)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

NETKICK_BENCHMARK_MAIN();
