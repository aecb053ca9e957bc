#pragma once
// The crowd and the music of a match: cheers when the user scores, a groan when the opponent
// does, the victory or defeat sting at the end, and the crowd once when the scene starts.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}
namespace Tarnel {
class MusicDataSO;
class SFXDataSO;
}  // namespace Tarnel

class MatchSoundManager : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> _musicSource, _sfxSource;
  std::shared_ptr<const Tarnel::SFXDataSO> _spectatorsSFX, _ballMissSFX;
  std::shared_ptr<const Tarnel::MusicDataSO> _victoryMusic, _defeatMusic;

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void PlaySpectatorsSFX(bool insideCourt);
  void PlayBallMissSFX(bool insideCourt);
  void PlayVictoryMusic();
  void PlayDefeatMusic();

 private:
  void PlayEffect(const std::shared_ptr<const Tarnel::SFXDataSO>& sfx);
  void PlayMusic(const std::shared_ptr<const Tarnel::MusicDataSO>& music);
  bool listening_ = false;
};
