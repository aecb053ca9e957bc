// Launch to the first interactive frame: from a cold engine (designer data loaded, scenes
// registered) to the first frame in which a tap reaches the title's start button. Headless, and
// drawn at 1080x1920 off screen, where that first frame also reaches the screen. The game opens on
// the splash; LaunchToTitle/direct opens the title scene itself, as the game did before it.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchSupport.h"
#include "MatchBench.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "scenes/GameAssets.h"

namespace netkick::scenes {
void RegisterAllScenes();
}

namespace {

// The button takes touches and is the topmost target at its centre (no curtain over it).
bool StartButtonReady(engine::Engine& eng) {
  engine::SceneObject* o = eng.Find("StartButton");
  auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
  if (!button || !button->IsInteractable() || !o->activeInHierarchy()) return false;
  engine::UIRaycastHit hit = engine::UISystem::Get()->Raycast(engine::RectTransform::Of(*o)->screenRect().center());
  for (engine::Transform* t = hit ? &hit.graphic->Object().transform() : nullptr; t; t = t->Parent())
    if (&t->Object() == o) return true;
  return false;
}

void BM_LaunchToTitle(benchmark::State& state) {
  const bool drawn = state.range(0) != 0;
  const char* first = state.range(1) != 0 ? "Splash" : "Loader";
  BenchDataFolder folder;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    {
      engine::EngineConfig config;
      config.headless = !drawn;
      engine::Engine eng(config);
      std::unique_ptr<engine::Window> window;
      if (drawn) {
        // As the game opens its window: multisampling off until the quality level has been
        // picked from the first match frames, then the level's own.
        engine::RenderQuality::EnableAutomatic(16.7f);
        const int samples = engine::RenderQuality::automaticPending() ? 0 : engine::RenderQuality::settings().msaaSamples;
        window = netkick::bench::OffscreenWindow(state, samples);
        if (!window) return;
      } else {
        engine::Screen::Set(1080, 1920);
      }
      GameAssets::LoadAll();
      netkick::scenes::RegisterAllScenes();
      eng.scenes().LoadScene(first);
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
BENCHMARK(BM_LaunchToTitle)
    ->Name("LaunchToTitle")
    ->ArgNames({"drawn", "splash"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

NETKICK_BENCHMARK_MAIN();
