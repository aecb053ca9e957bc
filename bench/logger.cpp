// The log file sink: 10,000 lines logged, then one flush to the file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "game/framework/log/Logger.h"

namespace {

// The engine is declared first, so it exists before the constructor body creates the logger's
// object and is destroyed after the destructor body has removed it.
struct LogSetup {
  LogSetup() {
    dir = (std::filesystem::temp_directory_path() / ("netkick-bench-log-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    // Set before the logger is added, so the component never runs with another data folder in
    // force.
    engine::Application::SetPersistentDataPath(dir);
    engine::Console::SetEchoEnabled(false);
    logger = engine::CreateObject("Logger")->AddComponent<Tarnel::Logger>();
  }
  ~LogSetup() {
    // The logger goes before its folder does. The error_code overload then keeps a failed removal
    // from throwing out of the destructor, which would end the process.
    eng.DestroyImmediate(&logger->gameObject());
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  engine::Engine eng;
  std::string dir;
  Tarnel::Logger* logger = nullptr;
};

// Each caller's lambda is its own template type, so no type-erased call is added to the 10,000
// timed ones.
template <class LogLine>
void LogAndFlush(benchmark::State& state, LogLine logLine) {
  LogSetup setup;
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) logLine(i);
    setup.logger->Flush();
    // Clearing is left out of the time, and keeps lines from one iteration from piling up into the
    // next.
    state.PauseTiming();
    Tarnel::Logger::ClearLog();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}

void BM_FrontEndLines(benchmark::State& state) {
  LogAndFlush(state, [](int i) { Tarnel::Logger::Log(std::string("Ball hit the court at frame ") + std::to_string(i)); });
}
BENCHMARK(BM_FrontEndLines)->Unit(benchmark::kMillisecond);

// These lines enter through the engine's console instead of the logger's own call; the flush timed
// with them is the same.
void BM_ConsoleLines(benchmark::State& state) {
  LogAndFlush(state, [](int i) { engine::Console::Log("Ball hit the court at frame " + std::to_string(i)); });
}
BENCHMARK(BM_ConsoleLines)->Unit(benchmark::kMillisecond);

void BM_ErrorLines(benchmark::State& state) {
  LogAndFlush(state, [](int i) { Tarnel::Logger::LogError("Missing sound " + std::to_string(i)); });
}
BENCHMARK(BM_ErrorLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
