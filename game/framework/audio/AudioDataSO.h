#pragma once
// Sound data assets: one music track or one effect, with its volume and pitch, that knows how
// to play itself on an audio source. Loaded from assets/data/audio.json (AudioLibrary).
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Tarnel {

class AudioDataSO {
 public:
  virtual ~AudioDataSO() = default;
  virtual void Play(engine::AudioSource& source) const = 0;

  std::string id;
  std::shared_ptr<const engine::AudioClip> _clip;  // null when its file could not be read
  std::string _mixer;                              // the mixer group it is meant for; Play leaves routing to the source
  float _volume = 1;
  float _pitch = 1;
};

class MusicDataSO : public AudioDataSO {
 public:
  // Sets the source's clip, volume, pitch and loop, then plays it.
  void Play(engine::AudioSource& source) const override;
  bool Loop() const { return _loop; }
  const std::shared_ptr<const engine::AudioClip>& clip() const { return _clip; }

  bool _loop = true;
};

class SFXDataSO : public AudioDataSO {
 public:
  // Sets the source's volume and pitch and plays the clip once on top of whatever the source
  // plays, scaled by the player's effects volume (the "SFX" preference).
  void Play(engine::AudioSource& source) const override;

  float _volumeScale = 1;  // kept with the asset; Play scales by the preference instead
};

}  // namespace Tarnel
