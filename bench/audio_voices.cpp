// The audio system's frame work with many voices sounding (clocks, endings, gain updates as
// the mixer moves), on the silent back end so the figure is the game's own bookkeeping.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace {

void BM_VoicesPerFrame(benchmark::State& state) {
  engine::Engine e;
  auto clip = std::make_shared<engine::AudioClip>("tone", 1, 22050, std::vector<int16_t>(22050, 100));
  for (int i = 0; i < state.range(0); ++i) {
    auto* source = engine::CreateObject("speaker")->AddComponent<engine::AudioSource>();
    source->outputGroup = "SFX";
    source->clip = clip;
    source->loop = true;
    source->Play();
  }
  engine::AudioMixer& mixer = engine::AudioSystem::Get()->mixer();
  float db = 0;
  for (auto _ : state) {
    db = db < -40 ? 0 : db - 0.5f;  // a slider being dragged
    mixer.SetFloat("SFX", db);
    e.Step(1.0f / 60);
  }
}
BENCHMARK(BM_VoicesPerFrame)->Arg(8)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
