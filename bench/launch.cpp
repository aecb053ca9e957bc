// Launch to the first interactive frame: from a cold engine (designer data loaded, scenes
// registered) to the first frame in which a tap reaches the title's start button. Headless, and
// drawn at 1080x1920 off screen, where that first frame also reaches the screen; drawn runs step
// as the game's loop does, by the wall time gone, and wait for each picture to be finished.
// The game opens on the splash; splash:0 opens the title scene itself, as the game did before it.
// Counters: frames (game steps), pictures (drawn frames).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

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

constexpr double kStep = 1.0 / 60;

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
      int frames = 0, pictures = 0;
      auto last = std::chrono::steady_clock::now();
      double carry = kStep;
      do {
        // Drawn, as the game's loop runs: fixed steps for the wall time gone (at most four, the
        // picture drawn once; a wait when none is due), and every picture finished, as a real
        // window's swap waits for it.
        int steps = 1;
        if (window) {
          auto now = std::chrono::steady_clock::now();
          carry = std::min(carry + std::chrono::duration<double>(now - last).count(), 4 * kStep);
          last = now;
          steps = static_cast<int>(std::lround(carry / kStep));
          carry = std::max(0.0, carry - steps * kStep);
          if (steps == 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(kStep / 2 - carry));
            continue;
          }
        }
        for (int i = 0; i < steps; ++i) {
          eng.SetRenderSkipped(i + 1 < steps);
          eng.Step(static_cast<float>(kStep));
        }
        frames += steps;
        eng.SetRenderSkipped(false);
        if (window) {
          window->Present();
          engine::RenderSystem::Get()->Finish();
          ++pictures;
        }
      } while (!StartButtonReady(eng) && frames < 600);
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      state.counters["frames"] = frames;
      state.counters["pictures"] = pictures;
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
