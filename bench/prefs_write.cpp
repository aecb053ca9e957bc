// One committed write to the preference store (and, beside it, a flushed write as the JSON
// records do it).
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"

#include "engine/prefs/PreferenceStore.h"

namespace {

// The value goes up on each pass, so no write repeats the number already stored.
void BM_CommittedIntWrite(benchmark::State& state) {
  BenchDataFolder folder;
  int i = 0;
  for (auto _ : state) engine::PreferenceStore::SetInt("current_coins", ++i);
}
BENCHMARK(BM_CommittedIntWrite);

// The 500 other keys go in before the loop, so the timing covers only rewriting one record in a
// store that is already full.
void BM_CommittedTextWriteAmongManyKeys(benchmark::State& state) {
  BenchDataFolder folder;
  for (int k = 0; k < 500; ++k) engine::PreferenceStore::SetInt("key" + std::to_string(k), k);
  const std::string record = R"({"currentLevel":2,"currentXp":1,"isUnlocked":true,"hasUpgradePending":false})";
  for (auto _ : state) engine::PreferenceStore::SetString("card_c17_key", record);
}
BENCHMARK(BM_CommittedTextWriteAmongManyKeys);

// Each pass times SetInt and Save together; compare with BM_CommittedIntWrite, which never calls
// Save.
void BM_WriteThenFlush(benchmark::State& state) {
  BenchDataFolder folder;
  int i = 0;
  for (auto _ : state) {
    engine::PreferenceStore::SetInt("pending_coins", ++i);
    engine::PreferenceStore::Save();
  }
}
BENCHMARK(BM_WriteThenFlush);

// The key is written once beforehand, so GetInt finds a stored value instead of returning its
// default.
void BM_Read(benchmark::State& state) {
  BenchDataFolder folder;
  engine::PreferenceStore::SetInt("current_coins", 1234);
  for (auto _ : state) benchmark::DoNotOptimize(engine::PreferenceStore::GetInt("current_coins", 0));
}
BENCHMARK(BM_Read);

}  // namespace

NETKICK_BENCHMARK_MAIN()
