// Triggering a prioritised event with 10 listeners, and a plain event with 10 subscribers.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "game/match/Events.h"

namespace {
class Listen : public engine::Component {
 public:
  float sum = 0;
  // Deliberately little work, 1.5 added per call with the arguments used below, so the time is
  // mostly dispatch.
  void On(engine::Vector2 v, float f) { sum += v.x + f; }
};

void BM_PrioritisedEvent10Listeners(benchmark::State& state) {
  engine::Engine eng;
  Events<engine::Vector2, float> ev;
  for (int i = 0; i < 10; ++i) {
    auto* l = engine::CreateObject("l")->AddComponent<Listen>();
    // Listeners 0, 3, 6 and 9 get -500 and the other six 0, so the two priorities arrive
    // interleaved instead of already grouped.
    ev.Insert(Events<engine::Vector2, float>::Action::Bind<&Listen::On>(l), l, i % 3 == 0 ? -500 : 0);
  }
  for (auto _ : state) ev.Trigger({1, 2}, 0.5f);
}
BENCHMARK(BM_PrioritisedEvent10Listeners);

// Same listeners, handler and arguments as the prioritised run, so the gap between the two figures
// comes from the event type.
void BM_PlainEvent10Subscribers(benchmark::State& state) {
  engine::Engine eng;
  engine::Event<engine::Vector2, float> ev;
  for (int i = 0; i < 10; ++i) {
    auto* l = engine::CreateObject("l")->AddComponent<Listen>();
    ev += engine::Delegate<void(engine::Vector2, float)>::Bind<&Listen::On>(l);
  }
  for (auto _ : state) ev.Invoke({1, 2}, 0.5f);
}
BENCHMARK(BM_PlainEvent10Subscribers);
}  // namespace

BENCHMARK_MAIN();
