/*
 * Gives each test a folder of its own and an engine that starts from a known state. SetUp points
 * the data path at the new folder, seeds the random generator and clears the console history
 * before it builds the engine, and TearDown destroys the engine before its folder.
 */
#include "support/EngineFixture.h"

#include <atomic>
#include <random>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace netkick::testing {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  path_ = (std::filesystem::temp_directory_path() /
           ("netkick-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(rd())))
              .string();
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void EngineTest::SetUp() {
  static int n = 0;
  dataDir_ = (std::filesystem::temp_directory_path() / ("netkick-fixture-" + std::to_string(getpid()) + "-" + std::to_string(n++))).string();
  std::filesystem::remove_all(dataDir_);
  std::filesystem::create_directories(dataDir_);
  engine::Application::SetPersistentDataPath(dataDir_);
  engine::Random::InitState(12345);
  engine::Console::ClearHistory();
  engine_ = std::make_unique<engine::Engine>();
}

void EngineTest::TearDown() {
  engine_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

}  // namespace netkick::testing
