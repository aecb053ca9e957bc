#pragma once
// Plays nothing and remembers everything: each voice started (clip, group, volumes, time) and
// the voices still sounding with their current gain. Headless runs and tests use it.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct PlayRecord {
  std::string clip;
  std::string group;
  std::string source;
  float volume = 1;  // asked for by the source
  float gain = 1;    // heard, mixer included
  float pitch = 1;
  bool loop = false;
  bool oneShot = false;
  double time = 0;   // game time when it started
};

class SilentAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "silent"; }
  int Start(const VoiceStart& voice) override;
  void SetGain(int voice, float gain) override;
  void SetPaused(int voice, bool paused) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override { return playing_.count(voice) > 0; }

  const std::vector<PlayRecord>& history() const { return history_; }
  void ClearHistory() { history_.clear(); }
  // The voices still sounding, oldest first, with their gain now.
  std::vector<PlayRecord> Playing() const;
  // The clip names started so far, in order.
  std::vector<std::string> PlayedClips() const;

 private:
  struct Live {
    PlayRecord record;
    bool paused = false;
  };
  std::vector<PlayRecord> history_;
  std::map<int, Live> playing_;
  int next_ = 1;
};

}  // namespace engine
