#pragma once
// A component that plays clips through a mixer group. Play starts its clip (again, from the
// start); PlayOneShot layers a clip on top without touching it; Stop ends both. It stops when
// disabled or destroyed, and plays its clip on enable when playOnAwake is set.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;     // 0 to 1
  float pitch = 1;      // playback speed; SDL voices take it when they start
  bool loop = false;    // taken when Play starts the clip
  bool mute = false;
  bool playOnAwake = false;
  std::string outputGroup = "Master";  // mixer group

  void Play();
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;  // the main clip (not the one-shots)
  float time() const;      // seconds into the main clip

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int voice_ = 0;
  bool warnedNoClip_ = false;
};

}  // namespace engine
