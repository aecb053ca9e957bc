#pragma once
// The engine's sound: the mixer, the back end, and the clock of every voice that plays. After
// LateUpdate it ends finished voices and passes volume and mixer changes on to the back end.
// Voices run on real time, so sound goes on while the game is paused.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioClip;
class AudioSource;
class SilentAudioBackend;

class AudioSystem : public EngineSystem {
 public:
  // Of the current engine, created on first use: headless runs play silently; otherwise the
  // sound device, or silently when there is none (said once in the log).
  static AudioSystem* Get();
  // The current engine's, or null when nothing has used sound yet.
  static AudioSystem* Find();
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;

  AudioMixer& mixer() { return mixer_; }
  AudioBackend& backend() { return *backend_; }
  // The silent back end when it is the one in use (tests read what played from it), else null.
  SilentAudioBackend* silent() const;

  // Used by AudioSource. Play returns a voice id, or 0 when nothing could start.
  int Play(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool oneShot);
  void Stop(int voice);
  void StopAll(const AudioSource* source);
  void SetPaused(const AudioSource* source, bool paused);
  bool IsPlaying(int voice) const;  // started, not finished, not paused
  float Position(int voice) const;
  size_t voiceCount() const { return voices_.size(); }

  void AfterLateUpdate() override;
  void FrameEnd() override { backend_->FrameEnd(); }

 private:
  struct Voice {
    int id = 0;
    Ref<AudioSource> source;
    std::shared_ptr<const AudioClip> clip;
    float scale = 1, pitch = 1, gain = 1;
    bool oneShot = false, loop = false, paused = false;
    double position = 0;
    long long startFrame = 0;
    int handle = -1;
  };
  float GainFor(const AudioSource& source, float scale) const;
  void Release(size_t index);
  const Voice* Find(int voice) const;

  std::unique_ptr<AudioBackend> backend_;
  AudioMixer mixer_;
  std::vector<Voice> voices_;
  int nextVoice_ = 1;
};

}  // namespace engine
