// The headless career as `netkick --headless --autoplay --matches 20 --seed 1` plays it, in
// process: simulated time over the processor time the run took (the figure that does not
// depend on what else the machine runs), and the processor time of each frame (median, 99th
// and 99.9th percentiles, longest), of all frames and of the frames of match play.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include "BenchSupport.h"
#include "app/AutoplayBot.h"
#include "app/AutoplayCareer.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "scenes/GameAssets.h"

namespace netkick::scenes {
void RegisterAllScenes();
}

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

void Report(benchmark::State& state, const char* prefix, std::vector<float> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  auto at = [&](double p) { return ms[std::min(ms.size() - 1, static_cast<size_t>(p * (ms.size() - 1) + 0.5))]; };
  const std::string p(prefix);
  state.counters[p + "p50_ms"] = at(0.5);
  state.counters[p + "p99_ms"] = at(0.99);
  state.counters[p + "p999_ms"] = at(0.999);
  state.counters[p + "max_ms"] = ms.back();
}

void BM_HeadlessCareer(benchmark::State& state) {
  const int matches = static_cast<int>(state.range(0));
  for (auto _ : state) {
    BenchDataFolder folder;
    engine::Application::ClearQuit();
    engine::Random::InitState(1);
    engine::EngineConfig config;
    config.headless = true;
    engine::Engine eng(config);
    GameAssets::LoadAll();
    netkick::scenes::RegisterAllScenes();
    engine::SceneObject* holder = engine::CreateObject("Autoplay");
    auto* career = holder->AddComponent<netkick::app::AutoplayCareer>();
    career->matches = matches;
    career->print = [](const std::string&) {};
    holder->AddComponent<netkick::app::AutoplayBot>()->seed = 1;
    const double cpu0 = CpuSeconds();
    eng.scenes().LoadScene("Loader");
    while (!engine::Application::quitRequested()) eng.Step(1.0f / 60.0f);
    const double cpu = CpuSeconds() - cpu0;
    const double simulated = engine::Time::unscaledTime();
    state.counters["simulated_s"] = simulated;
    state.counters["cpu_s"] = cpu;
    state.counters["ratio_cpu"] = cpu > 0 ? simulated / cpu : 0;
    if (career->played() < matches) state.SkipWithError("the career stopped early");
    Report(state, "all_", career->frameMs());
    Report(state, "match_", career->matchFrameMs());
    engine::Application::ClearQuit();
    GameAssets::Unload();
  }
}
BENCHMARK(BM_HeadlessCareer)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

NETKICK_BENCHMARK_MAIN();
