// Start-up with a full collection: loading the card data, then every card's saved record and
// the character's slots from the store.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <memory>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "game/cards/CardCatalog.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CharacterDataSO.h"

namespace {

// Every card unlocked and part way up its levels, two collected cards equipped.
void SaveFullCollection() {
  auto catalog = CardCatalog::Load();
  catalog->Enable();
  for (const auto& card : catalog->cards()) {
    for (int i = 0; i < 4; ++i) card->IncreaseProgression();
    card->IncreaseLevel();
    card->IncreaseProgression();
  }
  catalog->Character("player")->EquipCard(catalog->Card("c20"), 0);
  catalog->Character("player")->EquipCard(catalog->Card("c31"), 1);
  engine::PreferenceStore::Close();  // start from the file, as a new run does
}

void BM_LoadCollectionRecords(benchmark::State& state) {
  BenchDataFolder folder;
  SaveFullCollection();
  auto catalog = CardCatalog::Load();
  for (auto _ : state) {
    for (const auto& card : catalog->cards()) card->LoadData();
    catalog->Character("player")->LoadData();
    benchmark::DoNotOptimize(catalog->Character("player")->GetTotalAccuracyLevel());
  }
  state.counters["records"] = static_cast<double>(catalog->cards().size() + 1);
}
BENCHMARK(BM_LoadCollectionRecords)->Unit(benchmark::kMicrosecond);

// The whole start: parse the data files, open the store, load every record.
void BM_StartWithFullCollection(benchmark::State& state) {
  BenchDataFolder folder;
  SaveFullCollection();
  for (auto _ : state) {
    engine::PreferenceStore::Close();
    auto catalog = CardCatalog::Load();
    catalog->Enable();
    benchmark::DoNotOptimize(catalog->cards().size());
  }
}
BENCHMARK(BM_StartWithFullCollection)->Unit(benchmark::kMillisecond);

}  // namespace

NETKICK_BENCHMARK_MAIN()
