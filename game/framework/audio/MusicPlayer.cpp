/*
 * Chooses the audio source a scene's music plays on, starts the track after a delay and sends both
 * volumes to the mixer. Start settles source_, the routine reads it once the delay is over, and
 * volume changes pass through Apply. All players share the static menu source, which survives
 * scene loads until a sceneLoaded handler drops it for a scene outside the menu list.
 */
#include "game/framework/audio/MusicPlayer.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/framework/audio/AudioDataSO.h"
#include "game/framework/audio/AudioLibrary.h"
#include "game/framework/audio/MusicController.h"
#include "game/framework/audio/VolumeSettings.h"

using engine::AudioSource;

namespace {
using SceneLoaded = engine::Event<engine::Scene&, engine::LoadSceneMode>::Handler;
SceneLoaded MenuSourceWatcher() { return SceneLoaded::FromFunction(&MusicPlayer::DestroyMenuBGMAudioSourceIfNotInMenuScene); }
}  // namespace

bool MusicPlayer::IsMenuScene(const std::string& sceneName) {
  return std::find(menuScenesNames.begin(), menuScenesNames.end(), sceneName) != menuScenesNames.end();
}

void MusicPlayer::Start() {
  engine::Engine& e = engine::Engine::Current();
  if (IsMenuScene(e.scenes().GetActiveScene().name()) && !menuBgmAudioSource) {
    engine::SceneObject* holder = engine::CreateObject("MenuBGMAudioSource");
    auto* menuSource = holder->AddComponent<AudioSource>();
    menuSource->outputGroup = _audioSource ? _audioSource->outputGroup : "Music";
    engine::DontDestroyOnLoad(holder);
    menuBgmAudioSource = menuSource;
    // Checked first so that a handler left from an earlier menu source is not added twice.
    if (!engine::SceneManager::sceneLoaded.Contains(MenuSourceWatcher())) engine::SceneManager::sceneLoaded += MenuSourceWatcher();
  }
  if (AudioSource* menuSource = menuBgmAudioSource.Get()) {
    // The same track already playing in the menus plays on.
    if (menuSource->clip != (_music ? _music->clip() : nullptr)) {
      // With the same clip already set, none of this runs: source_ stays empty and playingSource()
      // returns null.
      _audioSource = menuSource;
      source_ = menuSource;
      StartRoutine(PlayMusic());
    }
  } else {
    source_ = _audioSource;
    StartRoutine(PlayMusic());
  }
  LoadVolume();
  if (!_musicController) _musicController = e.FindObjectOfType<MusicController>();
}

engine::Routine MusicPlayer::PlayMusic() {
  co_await engine::Wait::Seconds(_timeToStart);
  // Resolved after the wait, because the source may have been destroyed during the delay.
  AudioSource* source = source_.Get();
  if (_music && source) _music->Play(*source);
}

// Saves the raw position but returns decibels. Position 0.5 gives 20 x ln(0.5), about -13.9 dB;
// 0.01 would give -92 and is held at -80, which counts as muted. The red ball therefore shows for
// positions up to about 0.018, not just at 0.
float MusicPlayer::Apply(const char* parameter, float v) {
  Tarnel::VolumeSettings::Write(parameter, v);
  float db = Tarnel::VolumeSettings::ToDecibels(v);
  bool muted = db <= Tarnel::VolumeSettings::kSilenceDb;
  if (MusicController* controller = _musicController.Get()) {
    // The std::string makes this compare the text; two const char* would compare addresses.
    if (parameter == std::string(Tarnel::VolumeSettings::kMusicKey))
      controller->SetHandlerBGM(muted ? 0.0f : 1.0f);
    else
      controller->SetHandlerSFX(muted ? 0.0f : 1.0f);
  }
  if (!Tarnel::AudioLibrary::Mixer().SetFloat(parameter, db))
    engine::Console::Warning(std::string("MusicPlayer: the mixer exposes no volume named \"") + parameter + "\"");
  return db;
}

void MusicPlayer::SetBGMVolume(float v) { _bgmVolume = Apply(Tarnel::VolumeSettings::kMusicKey, v); }
void MusicPlayer::SetSFXVolume(float v) { _sfxVolume = Apply(Tarnel::VolumeSettings::kSfxKey, v); }

void MusicPlayer::LoadVolume() {
  SetBGMVolume(Tarnel::VolumeSettings::Read(Tarnel::VolumeSettings::kMusicKey));
  SetSFXVolume(Tarnel::VolumeSettings::Read(Tarnel::VolumeSettings::kSfxKey));
}

void MusicPlayer::LoadMenu() { engine::Engine::Current().scenes().LoadScene("Menu", engine::LoadSceneMode::Single); }

void MusicPlayer::DestroyMenuBGMAudioSourceIfNotInMenuScene(engine::Scene& scene, engine::LoadSceneMode) {
  if (IsMenuScene(scene.name())) return;
  // Unsubscribes until a later menu scene creates a new source and adds the handler again.
  engine::SceneManager::sceneLoaded -= MenuSourceWatcher();
  if (AudioSource* menuSource = menuBgmAudioSource.Get()) engine::Destroy(&menuSource->Object());
  // Forget it now, not at the end of the frame: the new scene's player starts before then.
  menuBgmAudioSource.Reset();
}
