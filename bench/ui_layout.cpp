// UI layout and pointer hit-testing for a 500-widget screen (a grid of cards, each a panel
// with an icon and a label's worth of rectangles).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// A ready-built screen shared by the benchmarks below. The engine is declared first, so it exists
// before the constructor body creates objects; canvas and grid are plain pointers that this struct
// does not free.
struct Screen500 {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  Canvas* canvas = nullptr;
  RectTransform* grid = nullptr;

  Screen500() {
    Screen::Set(1080, 1920);
    BuildScope scope;
    auto* root = RectTransform::Create("Canvas");
    canvas = root->Object().AddComponent<Canvas>();
    grid = RectTransform::Create("Grid", root);
    grid->Stretch(20, 20, 20, 20);
    // 125 cards of 4 widgets: panel, icon, badge, bar = 500 widgets.
    for (int i = 0; i < 125; ++i) {
      auto* card = RectTransform::Create("Card", grid);
      // Five columns by 25 rows. Card 7 is column 2, row 1, so it spans 0.4 to 0.6 across and 0.92
      // to 0.96 up; row 0 gets the highest y values.
      int col = i % 5, row = i / 5;
      card->Place({col / 5.0f, 1 - (row + 1) / 25.0f}, {(col + 1) / 5.0f, 1 - row / 25.0f}, {0.5f, 0.5f}, {0, 0},
                  {-8, -8});
      auto* panel = card->Object().AddComponent<Image>();
      panel->sprite = SpriteFactory::RoundedRect(12);
      panel->type = ImageType::Sliced;
      // The three parts span 0.1 to 0.3, 0.4 to 0.6 and 0.7 to 0.9 of the card's width, so they
      // never overlap.
      for (int k = 0; k < 3; ++k) {
        auto* w = RectTransform::Create("Part", card);
        w->Place({0.1f + 0.3f * k, 0.2f}, {0.3f + 0.3f * k, 0.8f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        w->Object().AddComponent<Image>()->SetColor(Color(0.2f * k, 0.5f, 0.8f, 1));
      }
    }
  }
};

void BM_LayoutAll500(benchmark::State& state) {
  Screen500 s;
  for (auto _ : state) {
    s.grid->MarkDirty();  // everything below recomputes
    s.canvas->Collect();
    benchmark::DoNotOptimize(s.canvas->elements().size());
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_LayoutAll500);

void BM_CollectClean500(benchmark::State& state) {
  Screen500 s;
  // The first collection does the initial layout outside the timed loop.
  s.canvas->Collect();
  for (auto _ : state) {
    s.canvas->Collect();  // nothing moved: the walk only checks
    benchmark::DoNotOptimize(s.canvas->elements().size());
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_CollectClean500);

void BM_HitTest500(benchmark::State& state) {
  Screen500 s;
  UISystem* ui = UISystem::Get();
  ui->Refresh();
  int i = 0;
  for (auto _ : state) {
    // The strides share no factor with the screen sizes, so the points spread over the screen
    // instead of hitting one card again and again. Pass 30 probes (30, 810).
    Vector2 p(static_cast<float>((i * 37) % 1080), static_cast<float>((i * 91) % 1920));
    benchmark::DoNotOptimize(ui->Raycast(p));
    ++i;
  }
}
BENCHMARK(BM_HitTest500);

void BM_DrawList500(benchmark::State& state) {
  Screen500 s;
  // Collected once up front, so the loop times only the building of the draw list.
  s.canvas->Collect();
  for (auto _ : state) {
    s.canvas->BuildDrawList();
    benchmark::DoNotOptimize(s.canvas->drawList().vertices.size());
  }
}
BENCHMARK(BM_DrawList500);

void BM_Frame500(benchmark::State& state) {
  Screen500 s;
  for (auto _ : state) s.engine->Step(1.0f / 60.0f);
}
BENCHMARK(BM_Frame500);

}  // namespace

BENCHMARK_MAIN();
