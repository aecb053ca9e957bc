/*
 * Stands in for a device by writing each start into a permanent history and a map of live voices
 * keyed by id. Later gain and pause changes touch only the live entry, and a voice stays live
 * until Stop removes it, since nothing here measures time.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

int SilentAudioBackend::Start(const VoiceStart& v) {
  PlayRecord r;
  r.clip = v.clip ? v.clip->name() : "";
  r.group = v.group;
  r.source = v.source;
  r.volume = v.volume;
  r.gain = v.gain;
  r.pitch = v.pitch;
  r.loop = v.loop;
  r.oneShot = v.oneShot;
  r.time = Time::time();
  // Copied before the voice goes live, so the history keeps the gain at the start whatever SetGain
  // does later.
  history_.push_back(r);
  int id = next_++;
  playing_[id] = {r, false};
  return id;
}

void SilentAudioBackend::SetGain(int voice, float gain) {
  if (auto it = playing_.find(voice); it != playing_.end()) it->second.record.gain = gain;
}

void SilentAudioBackend::SetPaused(int voice, bool paused) {
  if (auto it = playing_.find(voice); it != playing_.end()) it->second.paused = paused;
}

void SilentAudioBackend::Stop(int voice) { playing_.erase(voice); }

std::vector<PlayRecord> SilentAudioBackend::Playing() const {
  std::vector<PlayRecord> out;
  // Ids rise with each start and the map is sorted by id, which gives the oldest first.
  for (const auto& [id, live] : playing_) out.push_back(live.record);
  return out;
}

std::vector<std::string> SilentAudioBackend::PlayedClips() const {
  std::vector<std::string> out;
  for (const auto& r : history_) out.push_back(r.clip);
  return out;
}

}  // namespace engine
