// The opponent's shot: one launch velocity and one prediction time, as on every opponent hit.
#include <benchmark/benchmark.h>

#include "game/match/ballistics/ShotBallistics.h"

namespace {

void BM_OpponentShot(benchmark::State& state) {
  BallFlight ball;
  ball.scaleY = 0.3f;
  ball.netHeight = 2.0f;
  ball.minMaxPredictionTime = {0.5f, 3.0f};
  const engine::Rect court{-3.75f, -8.0f, 7.5f, 16.0f};
  const float g = -9.81f;
  float x = 0.1f;
  for (auto _ : state) {
    x = x > 0.9f ? 0.1f : x + 0.013f;  // a different target each time
    engine::Vector3 from(x * 4 - 2, 1.1f, 5.5f);
    engine::Vector3 v = ShotBallistics::CalculateBallVelocity(ball, from, {x, 0.2f}, g, court, false);
    ball.position = from;
    float t = ShotBallistics::CalculatePredictionTime(ball, 0, v.y, g);
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_OpponentShot);

}  // namespace

BENCHMARK_MAIN();
