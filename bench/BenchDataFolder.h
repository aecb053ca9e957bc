#pragma once
// A fresh data folder for one benchmark, made the game's data folder; removed afterwards.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/prefs/PreferenceStore.h"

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
