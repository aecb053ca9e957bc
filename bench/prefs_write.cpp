// One committed write to the preference store (and, beside it, a flushed write as the JSON
// records do it).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/Console.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

std::string BenchFile() {
  auto dir = std::filesystem::temp_directory_path() / ("netkick-bench-prefs-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return (dir / engine::PreferenceStore::kFileName).string();
}

void RemoveBenchFile(const std::string& file) {
  engine::PreferenceStore::Close();
  std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}

void BM_CommittedIntWrite(benchmark::State& state) {
  std::string file = BenchFile();
  engine::PreferenceStore::Open(file);
  int i = 0;
  for (auto _ : state) engine::PreferenceStore::SetInt("current_coins", ++i);
  RemoveBenchFile(file);
}
BENCHMARK(BM_CommittedIntWrite);

void BM_CommittedTextWriteAmongManyKeys(benchmark::State& state) {
  std::string file = BenchFile();
  engine::PreferenceStore::Open(file);
  for (int k = 0; k < 500; ++k) engine::PreferenceStore::SetInt("key" + std::to_string(k), k);
  const std::string record = R"({"currentLevel":2,"currentXp":1,"isUnlocked":true,"hasUpgradePending":false})";
  for (auto _ : state) engine::PreferenceStore::SetString("card_c17_key", record);
  RemoveBenchFile(file);
}
BENCHMARK(BM_CommittedTextWriteAmongManyKeys);

void BM_WriteThenFlush(benchmark::State& state) {
  std::string file = BenchFile();
  engine::PreferenceStore::Open(file);
  int i = 0;
  for (auto _ : state) {
    engine::PreferenceStore::SetInt("pending_coins", ++i);
    engine::PreferenceStore::Save();
  }
  RemoveBenchFile(file);
}
BENCHMARK(BM_WriteThenFlush);

void BM_Read(benchmark::State& state) {
  std::string file = BenchFile();
  engine::PreferenceStore::Open(file);
  engine::PreferenceStore::SetInt("current_coins", 1234);
  for (auto _ : state) benchmark::DoNotOptimize(engine::PreferenceStore::GetInt("current_coins", 0));
  RemoveBenchFile(file);
}
BENCHMARK(BM_Read);

}  // namespace

int main(int argc, char** argv) {
  engine::Console::SetEchoLevel(engine::LogType::Error);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
