// One engine frame with 1,000 objects, each with a component that updates every frame.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {
class Spinner : public engine::Component {
 public:
  float angle = 0;
  void Update() override {
    angle += engine::Time::deltaTime() * 90.0f;
    transform().SetLocalEulerAngles({0, angle, 0});
  }
};

void BM_EngineFrame1000Objects(benchmark::State& state) {
  engine::Engine eng;
  for (int i = 0; i < 1000; ++i) engine::CreateObject("o" + std::to_string(i))->AddComponent<Spinner>();
  eng.Step(1.0f / 60.0f);
  for (auto _ : state) eng.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_EngineFrame1000Objects)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
