#pragma once
// A scene's music: starts the scene's track after a short delay, keeps one menu music source
// alive across the menu scenes so the menu music plays on without restarting, and applies the
// player's music and effects volumes to the mixer.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace engine {
class Scene;
}  // namespace engine

namespace Tarnel {
class MusicDataSO;
}

class MusicController;

class MusicPlayer : public engine::Component {
 public:
  // The persistent menu music source ("MenuBGMAudioSource"), while a menu scene is loaded.
  static inline engine::Ref<engine::AudioSource> menuBgmAudioSource;
  // The scenes that count as menus. The level flow owns this list.
  static inline std::vector<std::string> menuScenesNames = {"Menu", "Menu_Customize", "Menu_Shop", "Menu_CardDex"};
  static bool IsMenuScene(const std::string& sceneName);

  engine::Ref<engine::AudioSource> _audioSource;  // the scene's own source
  std::shared_ptr<const Tarnel::MusicDataSO> _music;
  float _timeToStart = 1;
  float _bgmVolume = 0;  // decibels, after a set
  float _sfxVolume = 0;
  engine::Ref<MusicController> _musicController;  // looked up when the player starts

  void Start() override;

  // Store the slider position and set the mixer's "BGM" (or "SFX") to 20 x ln(v) dB, at least
  // -80 dB, telling the options screen whether that is muted.
  void SetBGMVolume(float v);
  void SetSFXVolume(float v);
  void LoadVolume();
  void LoadMenu();
  engine::AudioSource* playingSource() const { return source_.Get(); }

  static void DestroyMenuBGMAudioSourceIfNotInMenuScene(engine::Scene& scene, engine::LoadSceneMode mode);

 private:
  engine::Routine PlayMusic();
  float Apply(const char* parameter, float v);
  engine::Ref<engine::AudioSource> source_;  // where the music routine plays
};
