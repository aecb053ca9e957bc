/*
 * Ties two volume sliders to the music player and to the stored preferences. Start links the
 * player, places the sliders and only then listens to them. Setting a level goes to the player, if
 * there is one, and then to the preferences, so a volume is stored even without a player. The
 * muted state and its handle picture change through separate calls.
 */
#include "game/framework/audio/MusicController.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/framework/audio/VolumeSettings.h"

using Tarnel::VolumeSettings;

void MusicController::Start() {
  if (!_musicPlayer) _musicPlayer = engine::Engine::Current().FindObjectOfType<MusicPlayer>();
  if (_musicPlayer) {
    // Whichever starts first, the handles must show the stored volumes.
    _musicPlayer->_musicController = this;
    _musicPlayer->LoadVolume();
  }
  auto place = [](engine::Slider* slider, const char* key) {
    if (!slider) return;
    // A volume that was never stored puts the slider at its maximum, whatever Read would return
    // for the missing key.
    float stored = engine::PreferenceStore::HasKey(key) ? VolumeSettings::Read(key) : slider->maxValue();
    // Placing the slider is not a change by the player, so listeners must not hear of it and write
    // it back.
    slider->SetValueWithoutNotify(stored);
  };
  place(_bgmSlider.Get(), VolumeSettings::kMusicKey);
  place(_sfxSlider.Get(), VolumeSettings::kSfxKey);
  if (_bgmSlider) _bgmSlider->onValueChanged += engine::Event<float>::Handler::Bind<&MusicController::OnBgmSlider>(this);
  if (_sfxSlider) _sfxSlider->onValueChanged += engine::Event<float>::Handler::Bind<&MusicController::OnSfxSlider>(this);
  listening_ = true;
}

void MusicController::OnDestroy() {
  // If Start never ran, no handler was added and there is nothing to remove.
  if (!listening_) return;
  if (_bgmSlider) _bgmSlider->onValueChanged -= engine::Event<float>::Handler::Bind<&MusicController::OnBgmSlider>(this);
  if (_sfxSlider) _sfxSlider->onValueChanged -= engine::Event<float>::Handler::Bind<&MusicController::OnSfxSlider>(this);
}

void MusicController::SetLevelBGM() {
  if (_bgmSlider) SetLevelBGM(_bgmSlider->value());
}
void MusicController::SetLevelSFX() {
  if (_sfxSlider) SetLevelSFX(_sfxSlider->value());
}

void MusicController::SetLevelBGM(float value) {
  if (_musicPlayer) _musicPlayer->SetBGMVolume(value);
  VolumeSettings::Write(VolumeSettings::kMusicKey, value);
}

void MusicController::SetLevelSFX(float value) {
  if (_musicPlayer) _musicPlayer->SetSFXVolume(value);
  VolumeSettings::Write(VolumeSettings::kSfxKey, value);
}

void MusicController::ShowHandle(const engine::Ref<engine::Image>& handle, bool muted) {
  if (handle) handle->sprite = muted ? _redball : _blueball;
}

void MusicController::SetHandlerBGM(float handler) {
  // Zero and below count as muted, so 0.01 still shows the normal handle. The flag is kept even
  // when there is no handle image.
  bgmMuted_ = handler <= 0;
  ShowHandle(_BGMHandler, bgmMuted_);
}

void MusicController::SetHandlerSFX(float handler) {
  sfxMuted_ = handler <= 0;
  ShowHandle(_SFXHandler, sfxMuted_);
}
