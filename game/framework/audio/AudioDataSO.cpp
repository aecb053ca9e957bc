/*
 * Plays a sound asset by writing its settings onto the caller's source; both kinds overwrite
 * volume and pitch, so a shared source keeps those of the asset played last.
 */
#include "game/framework/audio/AudioDataSO.h"

#include "engine/audio/AudioSource.h"
#include "game/framework/audio/VolumeSettings.h"

namespace Tarnel {

void MusicDataSO::Play(engine::AudioSource& source) const {
  source.clip = _clip;
  source.volume = _volume;
  source.pitch = _pitch;
  source.loop = _loop;
  source.Play();
}

void SFXDataSO::Play(engine::AudioSource& source) const {
  source.volume = _volume;
  source.pitch = _pitch;
  source.PlayOneShot(_clip, VolumeSettings::Read(VolumeSettings::kSfxKey));
}

}  // namespace Tarnel
