#pragma once
// Where sound goes: a device (SDL2_mixer) or nowhere (the silent back end, which records what
// would have played). The AudioSystem keeps the voices' clocks; a back end only starts, stops,
// pauses and sets the gain of voices.
#include <memory>
#include <string>

namespace engine {

class AudioClip;

struct VoiceStart {
  std::shared_ptr<const AudioClip> clip;
  std::string group;   // mixer group
  std::string source;  // name of the playing object
  float volume = 1;    // what the source asked for (its volume times the one-shot scale)
  float gain = 1;      // what is heard: volume times the mixer group's gain
  float pitch = 1;
  bool loop = false;
  bool oneShot = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // A handle for the voice, or -1 when none could start (every channel busy).
  virtual int Start(const VoiceStart& voice) = 0;
  virtual void SetGain(int voice, float gain) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
  virtual void Stop(int voice) = 0;
  // False once the device has finished the voice (the silent back end: until it is stopped).
  virtual bool IsPlaying(int voice) const = 0;
  virtual void FrameEnd() {}

  // SDL2_mixer on the default device; null, with the reason in `whyNot`, when there is none.
  static std::unique_ptr<AudioBackend> OpenDevice(std::string& whyNot);
};

}  // namespace engine
