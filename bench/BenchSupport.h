#pragma once
// What the save and card benchmarks share: a fresh data folder and a quiet entry point.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/prefs/PreferenceStore.h"

// A fresh data folder for one benchmark, made the game's data folder; removed afterwards.
class BenchDataFolder {
 public:
  BenchDataFolder() {
    path_ = (std::filesystem::temp_directory_path() / ("netkick-bench-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    engine::Application::SetPersistentDataPath(path_);
  }
  ~BenchDataFolder() {
    engine::PreferenceStore::Close();
    std::filesystem::remove_all(path_);
  }
  BenchDataFolder(const BenchDataFolder&) = delete;

 private:
  std::string path_;
};

// Only errors reach the terminal, so the log lines of saves do not drown the figures.
#define NETKICK_BENCHMARK_MAIN()                                  \
  int main(int argc, char** argv) {                               \
    engine::Console::SetEchoLevel(engine::LogType::Error);        \
    ::benchmark::Initialize(&argc, argv);                         \
    ::benchmark::RunSpecifiedBenchmarks();                        \
    ::benchmark::Shutdown();                                      \
    return 0;                                                     \
  }
