/*
 * Reads the sound data into one store shared by the whole program and hands out assets by id. A
 * load fills a separate store and moves it in at the end, so an exception halfway leaves the
 * earlier assets in place. Assets are handed out as shared pointers, so one already in use
 * outlives a reload or an unload. Mixer groups and exposed parameters are kept as names only and
 * reach the engine's mixer when Mixer() is called.
 */
#include "game/framework/audio/AudioLibrary.h"

#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Console.h"
#include "engine/data/DataReader.h"

namespace Tarnel {
namespace {

template <class Asset>
std::shared_ptr<const Asset> Named(const std::map<std::string, std::shared_ptr<const Asset>>& assets, const std::string& id,
                                   const char* kind) {
  auto it = assets.find(id);
  if (it != assets.end()) return it->second;
  engine::Console::Error(std::string("Sound data: no ") + kind + " named \"" + id + "\"");
  return nullptr;
}

// The ids come out in the map's sorted order, not in the order of the file.
template <class Asset>
std::vector<std::string> Ids(const std::map<std::string, std::shared_ptr<const Asset>>& assets) {
  std::vector<std::string> out;
  for (const auto& [id, a] : assets) out.push_back(id);
  return out;
}

// Fills the fields that music and effects share. The group passed in applies only when the entry
// names no mixer group itself.
void ReadCommon(const engine::DataReader& r, AudioDataSO& a, const std::string& id, const char* defaultGroup) {
  a.id = id;
  std::string clip = r.String("clip");
  a._volume = r.Float("volume", 1.0f);
  if (a._volume < 0 || a._volume > 1) r.Fail("volume", "must lie within 0 to 1");
  a._pitch = r.Float("pitch", 1.0f);
  if (!(a._pitch > 0 && a._pitch <= 4)) r.Fail("pitch", "must lie above 0 and at most 4");
  a._mixer = r.String("mixer", defaultGroup);
  a._clip = engine::AudioClip::Load(clip);  // logs and stays empty when the file is unreadable
}

}  // namespace

struct AudioLibrary::Store {
  bool loaded = false;
  std::map<std::string, std::shared_ptr<const MusicDataSO>> music;
  std::map<std::string, std::shared_ptr<const SFXDataSO>> effects;
  std::vector<std::pair<std::string, std::string>> groups;  // name, parent (parents first)
  std::vector<std::pair<std::string, std::string>> exposed;  // parameter, group
};

AudioLibrary::Store& AudioLibrary::S() {
  // Built on the first call, so code that runs during static initialisation can use the library
  // too.
  static Store s;
  return s;
}

void AudioLibrary::Load(const std::string& relativePath) { LoadFrom(engine::DataReader::Load(relativePath)); }

void AudioLibrary::LoadFrom(const engine::DataReader& data) {
  Store fresh;
  if (data.Has("mixer")) {
    engine::DataReader mixer = data.Object("mixer");
    engine::AudioMixer check;  // validates the tree the way the engine's mixer will take it
    check.Configure(mixer);
    // Names are copied out because the mixer configured above is dropped at the end of this block.
    // A group without a parent is placed under "Master".
    for (const engine::DataReader& g : mixer.Array("groups", true))
      fresh.groups.emplace_back(g.String("name"), g.String("parent", "Master"));
    if (mixer.Has("exposed")) {
      engine::DataReader exposed = mixer.Object("exposed");
      for (const std::string& p : exposed.Keys()) fresh.exposed.emplace_back(p, exposed.String(p));
    }
  }
  engine::DataReader music = data.Object("music");
  for (const std::string& id : music.Keys()) {
    engine::DataReader r = music.Object(id);
    auto m = std::make_shared<MusicDataSO>();
    ReadCommon(r, *m, id, "Music");
    m->_loop = r.Bool("loop", true);
    fresh.music[id] = std::move(m);
  }
  engine::DataReader effects = data.Object("sfx");
  for (const std::string& id : effects.Keys()) {
    engine::DataReader r = effects.Object(id);
    auto e = std::make_shared<SFXDataSO>();
    ReadCommon(r, *e, id, "SFX");
    e->_volumeScale = r.Float("volumeScale", 1.0f);
    fresh.effects[id] = std::move(e);
  }
  fresh.loaded = true;
  // The only write to the shared store during a load; everything that can reject the data has run
  // by now.
  S() = std::move(fresh);
}

bool AudioLibrary::Loaded() { return S().loaded; }
// Clearing the store also resets its loaded flag, so the next lookup reads the file again.
void AudioLibrary::Unload() { S() = Store{}; }

// Runs before every lookup and reads the file at most once until Unload. An explicit Load ignores
// the flag and lets its exception reach the caller, whereas here a DataError is logged.
void AudioLibrary::EnsureLoaded() {
  if (S().loaded) return;
  try {
    Load();
  } catch (const engine::DataError& e) {
    engine::Console::Error(std::string("Sound data not loaded: ") + e.what());
    // With the flag set on an empty store, later lookups log the missing id and return null
    // instead of reading the file again.
    S().loaded = true;  // say it once; the game goes on without sound assets
  }
}

std::shared_ptr<const MusicDataSO> AudioLibrary::Music(const std::string& id) {
  EnsureLoaded();
  return Named(S().music, id, "music");
}

std::shared_ptr<const SFXDataSO> AudioLibrary::Effect(const std::string& id) {
  EnsureLoaded();
  return Named(S().effects, id, "effect");
}

std::vector<std::string> AudioLibrary::MusicIds() {
  EnsureLoaded();
  return Ids(S().music);
}

std::vector<std::string> AudioLibrary::EffectIds() {
  EnsureLoaded();
  return Ids(S().effects);
}

engine::AudioMixer& AudioLibrary::Mixer() {
  EnsureLoaded();
  engine::AudioMixer& mixer = engine::AudioSystem::Get()->mixer();
  // Done on every call, because the mixer belongs to the current engine and not to this library.
  // The stored order matters: a parent has to exist before its children are added.
  for (const auto& [name, parent] : S().groups) mixer.AddGroup(name, parent);  // an existing group stays as it is
  if (!S().exposed.empty()) {
    // The file's list replaces the exposed parameters as a whole. When the file names none, those
    // the mixer already has are left alone.
    mixer.ClearExposed();
    for (const auto& [parameter, group] : S().exposed) mixer.Expose(parameter, group);
  }
  return mixer;
}

}  // namespace Tarnel
