// Opening a booster box: every draw, the cards' progress saves and the coins owed.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/cards/BoosterBoxSO.h"
#include "game/cards/BoosterPackSO.h"
#include "game/cards/CardCatalog.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CardPoolSO.h"

namespace {

// Args: 0 a fresh collection (every draw saves a card), 1 a finished one (every draw owes coins).
void BM_OpenBoosterBox(benchmark::State& state) {
  BenchDataFolder folder;
  engine::Random::InitState(42);
  auto catalog = CardCatalog::Load();
  catalog->Enable();
  BoosterBoxSO& box = *catalog->Box("champion_box");
  CardPoolSO& result = *catalog->Pool("booster_result");
  if (state.range(0) == 1)
    for (const auto& card : catalog->cards())
      while (!card->IsLevelMaxed() || !card->IsUnlocked()) {
        card->IncreaseProgression();
        card->IncreaseLevel();
      }
  for (auto _ : state) {
    result.ClearList();
    box.OpenBooster();
    benchmark::DoNotOptimize(result.size());
    if (state.range(0) == 0) {
      state.PauseTiming();  // start each opening from a fresh collection
      engine::PreferenceStore::DeleteAll();
      for (const auto& card : catalog->cards()) card->ClearCard();
      state.ResumeTiming();
    }
  }
  state.counters["cards"] = static_cast<double>(box.Quantity() * box._packData->Quantity());
}
BENCHMARK(BM_OpenBoosterBox)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

NETKICK_BENCHMARK_MAIN()
