#pragma once
// A fresh headless engine per test, with a temporary data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace netkick::testing {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Step(int frames = 1, float dt = 1.0f / 60.0f) { engine_->StepFrames(frames, dt); }
  engine::Engine& engine() { return *engine_; }
  const std::string& dataDir() const { return dataDir_; }

  std::unique_ptr<engine::Engine> engine_;
  std::string dataDir_;
};

// A unique empty folder under the system temp folder, removed by the destructor.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace netkick::testing
