/*
 * Turns match events into sound. Start subscribes one handler to each of the score, win and lose
 * events and plays the crowd once; OnDestroy takes the handlers off again. The handlers go through
 * PlayEffect or PlayMusic, which check the sources and the sound data before playing.
 */
#include "game/presentation/feedback/MatchSoundManager.h"

#include "engine/audio/AudioSource.h"
#include "game/framework/audio/AudioDataSO.h"
#include "game/match/GlobalManager.h"

namespace {
using Self = MatchSoundManager;
using D0 = engine::Delegate<void()>;
using DB = engine::Delegate<void(bool)>;
}  // namespace

void MatchSoundManager::Start() {
  listening_ = true;
  GlobalManager::onPlayerScore += DB::Bind<&Self::PlaySpectatorsSFX>(this);
  GlobalManager::onEnemyScore += DB::Bind<&Self::PlayBallMissSFX>(this);
  GlobalManager::onPlayerWin += D0::Bind<&Self::PlayVictoryMusic>(this);
  GlobalManager::onPlayerLose += D0::Bind<&Self::PlayDefeatMusic>(this);
  PlayEffect(_spectatorsSFX);
}

void MatchSoundManager::OnDestroy() {
  // Start may never have run, and then there is nothing to remove.
  if (!listening_) return;
  // These removals must mirror the subscriptions in Start, method for method; one left behind
  // would be called on a destroyed object.
  GlobalManager::onPlayerScore -= DB::Bind<&Self::PlaySpectatorsSFX>(this);
  GlobalManager::onEnemyScore -= DB::Bind<&Self::PlayBallMissSFX>(this);
  GlobalManager::onPlayerWin -= D0::Bind<&Self::PlayVictoryMusic>(this);
  GlobalManager::onPlayerLose -= D0::Bind<&Self::PlayDefeatMusic>(this);
}

// The flag is ignored: a point sounds the same whether the ball was inside the court or not.
void MatchSoundManager::PlaySpectatorsSFX(bool) { PlayEffect(_spectatorsSFX); }
void MatchSoundManager::PlayBallMissSFX(bool) { PlayEffect(_ballMissSFX); }
void MatchSoundManager::PlayVictoryMusic() { PlayMusic(_victoryMusic); }
void MatchSoundManager::PlayDefeatMusic() { PlayMusic(_defeatMusic); }

// The music source is the manager's switch: a scene without one stays silent.
void MatchSoundManager::PlayEffect(const std::shared_ptr<const Tarnel::SFXDataSO>& sfx) {
  if (!_musicSource || !_sfxSource || !sfx) return;
  sfx->Play(*_sfxSource);
}

void MatchSoundManager::PlayMusic(const std::shared_ptr<const Tarnel::MusicDataSO>& music) {
  if (!_musicSource || !music) return;
  music->Play(*_musicSource);
}
