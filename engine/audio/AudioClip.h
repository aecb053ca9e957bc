#pragma once
// A sound decoded into memory: 16-bit samples, interleaved by channel (1 or 2 channels).
// WAV (PCM 8/16/24/32-bit or float) and Ogg Vorbis files decode the same way on every back end,
// so the silent one knows how long each sound lasts.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }
  const std::vector<int16_t>& samples() const { return samples_; }

  // Decodes a file under the assets folder ("sounds/kick_foot.wav", ".ogg"); shared and kept
  // for the run. Null and a logged error naming the file when it is missing or unreadable.
  static std::shared_ptr<const AudioClip> Load(const std::string& relativePath);
  // Decodes file contents; throws std::runtime_error saying what is wrong.
  static std::shared_ptr<AudioClip> Decode(const std::string& name, const std::vector<uint8_t>& bytes);

  // 16-bit PCM WAV; false when the file cannot be written.
  bool WriteWav(const std::string& path) const;
  std::vector<uint8_t> EncodeWav() const;

 private:
  std::string name_;
  int channels_;
  int frequency_;
  std::vector<int16_t> samples_;
};

}  // namespace engine
