/*
 * Turns a component's settings into voices of the engine's AudioSystem, remembering only the id of
 * the main clip's voice. One-shot ids are dropped, so those voices can be reached only through the
 * source pointer. Playing creates the sound system on demand, while stopping, pausing and queries
 * use Find and do nothing when there is none.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"

namespace engine {

void AudioSource::Play() {
  AudioSystem* audio = AudioSystem::Get();
  // Comes before the checks below, so Play without a clip or on a disabled source still ends the
  // earlier voice.
  audio->Stop(voice_);  // the main clip starts over; one-shots play on
  voice_ = 0;
  if (!clip) {
    if (!warnedNoClip_) Console::Warning("AudioSource on '" + Object().name() + "': Play with no clip");
    warnedNoClip_ = true;
    return;
  }
  if (!isActiveAndEnabled()) return;
  voice_ = audio->Play(*this, clip, 1.0f, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  AudioSystem::Get()->Play(*this, std::move(oneShot), volumeScale, true);
}

void AudioSource::Stop() {
  if (AudioSystem* audio = AudioSystem::Find()) audio->StopAll(this);
  voice_ = 0;
}

void AudioSource::Pause() {
  if (AudioSystem* audio = AudioSystem::Find()) audio->SetPaused(this, true);
}
void AudioSource::UnPause() {
  if (AudioSystem* audio = AudioSystem::Find()) audio->SetPaused(this, false);
}

bool AudioSource::isPlaying() const {
  AudioSystem* audio = AudioSystem::Find();
  // The id may outlive its voice. Ids count upward, so an old one simply is not found.
  return voice_ && audio && audio->IsPlaying(voice_);
}
float AudioSource::time() const {
  AudioSystem* audio = AudioSystem::Find();
  return voice_ && audio ? audio->Position(voice_) : 0.0f;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
