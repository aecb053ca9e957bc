#pragma once
// The options screen's two volume sliders (music and effects) and their handle looks: a blue
// ball while the sound is on, a red one when it is muted.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/framework/audio/MusicPlayer.h"


class MusicController : public engine::Component {
 public:
  // Scene references; each turns empty if its object goes first.
  engine::Ref<engine::Slider> _bgmSlider, _sfxSlider;
  engine::Ref<MusicPlayer> _musicPlayer;
  std::shared_ptr<engine::Sprite> _blueball, _redball;
  engine::Ref<engine::Image> _BGMHandler, _SFXHandler;

  void Start() override;
  void OnDestroy() override;

  // A slider moved: the player applies the volume and the position is stored.
  void SetLevelBGM();
  void SetLevelSFX();
  void SetLevelBGM(float value);
  void SetLevelSFX(float value);
  // The handle shows the red ball when `handler` <= 0, else the blue one.
  void SetHandlerBGM(float handler);
  void SetHandlerSFX(float handler);
  bool bgmMuted() const { return bgmMuted_; }
  bool sfxMuted() const { return sfxMuted_; }

 private:
  void OnBgmSlider(float value) { SetLevelBGM(value); }
  void OnSfxSlider(float value) { SetLevelSFX(value); }
  void ShowHandle(const engine::Ref<engine::Image>& handle, bool muted);
  bool bgmMuted_ = false, sfxMuted_ = false;
  bool listening_ = false;
};
