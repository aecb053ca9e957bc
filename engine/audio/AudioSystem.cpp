/*
 * Owns the list of sounding voices and drives a back end that makes them heard. Play snapshots a
 * source's settings into a Voice and starts it on the back end; AfterLateUpdate then advances each
 * clock, drops finished or orphaned voices and forwards gain changes. Voice ids given to callers
 * are separate from the back end's handles, and Release stops the handle before forgetting the
 * voice.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem* AudioSystem::Get() {
  Engine& e = Engine::Current();
  if (auto* s = e.GetSystem<AudioSystem>()) return s;
  std::unique_ptr<AudioBackend> backend;
  if (!Application::isHeadless()) {
    std::string whyNot;
    backend = AudioBackend::OpenDevice(whyNot);
    // Static, so the warning appears once per process even if several engines are created.
    static bool told = false;
    if (!backend && !told) {
      told = true;
      Console::Warning("Audio: no sound device (" + whyNot + "); the game plays silently");
    }
  }
  if (!backend) backend = std::make_unique<SilentAudioBackend>();
  auto sys = std::make_unique<AudioSystem>(std::move(backend));
  AudioSystem* raw = sys.get();
  e.AddSystem(std::move(sys));
  return raw;
}

AudioSystem* AudioSystem::Find() { return Engine::HasCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr; }

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

AudioSystem::~AudioSystem() {
  // Runs before the members are destroyed, so the back end still exists to take these calls.
  for (const Voice& v : voices_) backend_->Stop(v.handle);
}

SilentAudioBackend* AudioSystem::silent() const { return dynamic_cast<SilentAudioBackend*>(backend_.get()); }

float AudioSystem::GainFor(const AudioSource& source, float scale) const {
  if (source.mute) return 0;
  // Volume 0.5, scale 0.8 and a group at -6 dB give 0.5 x 0.8 x 0.501, about 0.2. The scale has no
  // upper limit here, so a one-shot may exceed its source's volume.
  return std::clamp(source.volume, 0.0f, 1.0f) * std::max(scale, 0.0f) * mixer_.GroupGain(source.outputGroup);
}

int AudioSystem::Play(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool oneShot) {
  if (!clip) return 0;
  if (!mixer_.HasGroup(source.outputGroup)) {
    Console::Warning("AudioSource on '" + source.Object().name() + "': no mixer group '" + source.outputGroup +
                     "'; it plays through Master");
    // Written back to the source, so the warning does not repeat on its next Play.
    source.outputGroup = "Master";
  }
  Voice v;
  v.id = nextVoice_++;
  v.source = Ref<AudioSource>(&source);
  v.clip = std::move(clip);
  v.scale = volumeScale;
  // Fixed for the voice's life: the clock below and the back end both use this value, and later
  // changes to the source's pitch do not reach it.
  v.pitch = std::clamp(source.pitch, 0.05f, 8.0f);
  v.oneShot = oneShot;
  v.loop = !oneShot && source.loop;
  v.startFrame = Time::frameCount();
  v.gain = GainFor(source, volumeScale);
  VoiceStart start{v.clip, source.outputGroup, source.Object().name(), std::clamp(source.volume, 0.0f, 1.0f) * volumeScale,
                   v.gain, v.pitch, v.loop, oneShot};
  v.handle = backend_->Start(start);
  if (v.handle < 0) return 0;  // every channel busy: the sound is dropped, as on a device
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

const AudioSystem::Voice* AudioSystem::Find(int voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

// Erasing shifts later voices down, so callers either return at once or walk the list backwards.
void AudioSystem::Release(size_t index) {
  backend_->Stop(voices_[index].handle);
  voices_.erase(voices_.begin() + static_cast<long>(index));
}

void AudioSystem::Stop(int voice) {
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].id == voice) return Release(i);
}

void AudioSystem::StopAll(const AudioSource* source) {
  for (size_t i = voices_.size(); i-- > 0;)
    if (voices_[i].source.Get() == source) Release(i);
}

void AudioSystem::SetPaused(const AudioSource* source, bool paused) {
  for (Voice& v : voices_)
    if (v.source.Get() == source && v.paused != paused) {
      v.paused = paused;
      backend_->SetPaused(v.handle, paused);
    }
}

bool AudioSystem::IsPlaying(int voice) const {
  const Voice* v = Find(voice);
  return v && !v->paused;
}

float AudioSystem::Position(int voice) const {
  const Voice* v = Find(voice);
  if (!v) return 0;
  double length = v->clip->length();
  // At 7.5 s into a 3 s clip, a looping voice reports 1.5 and a single play reports 3. The length
  // test keeps fmod from dividing by zero.
  double p = v->loop && length > 0 ? std::fmod(v->position, length) : std::min(v->position, length);
  return static_cast<float>(p);
}

void AudioSystem::AfterLateUpdate() {
  double dt = Time::unscaledDeltaTime();
  long long frame = Time::frameCount();
  for (size_t i = voices_.size(); i-- > 0;) {
    Voice& v = voices_[i];
    AudioSource* source = v.source.Get();
    if (!source) {
      Release(i);
      continue;
    }
    // The starting frame is skipped because its delta covers time before the sound began. At pitch
    // 2, a 0.016 s frame moves the position by 0.032 s.
    if (!v.paused && v.startFrame != frame) v.position += dt * v.pitch;
    // Either the clock or the back end can end a voice. The silent back end reports playing until
    // stopped, so there the clock decides. Looping voices end only by a stop or the loss of their
    // source.
    bool finished = !v.loop && (v.position >= v.clip->length() || !backend_->IsPlaying(v.handle));
    if (finished) {
      Release(i);
      continue;
    }
    float gain = GainFor(*source, v.scale);
    // Compared with the last gain sent, so steady voices cost no back end call.
    if (std::abs(gain - v.gain) > 1e-6f) {
      v.gain = gain;
      backend_->SetGain(v.handle, gain);
    }
  }
}

}  // namespace engine
