// Launch to the first interactive frame: from a cold engine (designer data loaded, scenes
// registered) to the first frame in which the title's start button can be pressed. Headless,
// and drawn at 1080x1920 off screen, where that first frame also reaches the screen.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchSupport.h"
#include "MatchBench.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "scenes/GameAssets.h"

namespace netkick::scenes {
void RegisterAllScenes();
}

namespace {

bool StartButtonReady(engine::Engine& eng) {
  engine::SceneObject* o = eng.Find("StartButton");
  auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
  return button && button->IsInteractable() && o->activeInHierarchy();
}

void BM_LaunchToTitle(benchmark::State& state) {
  const bool drawn = state.range(0) != 0;
  BenchDataFolder folder;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    {
      engine::EngineConfig config;
      config.headless = !drawn;
      engine::Engine eng(config);
      std::unique_ptr<engine::Window> window;
      if (drawn) {
        window = netkick::bench::OffscreenWindow(state);
        if (!window) return;
      } else {
        engine::Screen::Set(1080, 1920);
      }
      GameAssets::LoadAll();
      netkick::scenes::RegisterAllScenes();
      eng.scenes().LoadScene("Loader");
      int frames = 0;
      do {
        eng.Step(1.0f / 60);
        if (window) window->Present();
        ++frames;
      } while (!StartButtonReady(eng) && frames < 600);
      if (window) engine::RenderSystem::Get()->Finish();
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      state.counters["frames"] = frames;
      GameAssets::Unload();
    }
  }
}
BENCHMARK(BM_LaunchToTitle)->Name("LaunchToTitle/drawn")->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

NETKICK_BENCHMARK_MAIN();
