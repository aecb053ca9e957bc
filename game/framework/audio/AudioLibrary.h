#pragma once
// The game's sound assets (assets/data/audio.json): music tracks and effects by id, and the
// mixer's groups and exposed volumes. A malformed file throws engine::DataError naming the
// field; a sound file that cannot be read is logged and its asset plays nothing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/audio/AudioDataSO.h"

namespace engine {
class AudioMixer;
class DataReader;
}  // namespace engine

namespace Tarnel {

class AudioLibrary {
 public:
  static constexpr const char* kFile = "data/audio.json";

  static void Load(const std::string& relativePath = kFile);
  static void LoadFrom(const engine::DataReader& data);
  static bool Loaded();
  static void Unload();  // tests

  // Loads the file on first use; null (and logged) for an id the file lacks.
  static std::shared_ptr<const MusicDataSO> Music(const std::string& id);
  static std::shared_ptr<const SFXDataSO> Effect(const std::string& id);
  static std::vector<std::string> MusicIds();
  static std::vector<std::string> EffectIds();

  // The current engine's mixer with the groups and exposed volumes of the file.
  static engine::AudioMixer& Mixer();

 private:
  struct Store;
  static Store& S();
  static void EnsureLoaded();
};

}  // namespace Tarnel
