#pragma once
// What the match benchmarks share: a career match scene with the autoplay bot on the user's
// side, and the median and 99th percentile of a run of frame times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "engine/core/Component.h"  // before Engine.h, whose templates need it complete
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "game/framework/boot/GameAssets.h"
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

inline void ReportPercentiles(benchmark::State& state, std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  auto at = [&](double p) { return ms[std::min(ms.size() - 1, static_cast<size_t>(p * (ms.size() - 1) + 0.5))]; };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
}

}  // namespace netkick::bench
