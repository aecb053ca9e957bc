#pragma once
// A sound: 16-bit samples, interleaved by channel (1 or 2 channels). WAV (PCM 8/16/24/32-bit or
// float) is decoded into memory; an Ogg Vorbis file loaded from the assets stays compressed and
// is decoded piece by piece as it plays (AudioClipReader), so a theme costs its file size rather
// than megabytes of samples. Either way the length is known, so the silent back end knows how
// long each sound lasts.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stb_vorbis;

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  size_t frames() const { return frames_; }
  float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }
  // Empty for a compressed clip: read it with an AudioClipReader.
  const std::vector<int16_t>& samples() const { return samples_; }
  bool compressed() const { return !encoded_.empty(); }
  const std::vector<uint8_t>& encoded() const { return encoded_; }

  // Decodes a file under the assets folder ("sounds/kick_foot.wav", ".ogg"); shared and kept
  // for the run. Null and a logged error naming the file when it is missing or unreadable.
  static std::shared_ptr<const AudioClip> Load(const std::string& relativePath);
  // Decodes file contents; throws std::runtime_error saying what is wrong.
  static std::shared_ptr<AudioClip> Decode(const std::string& name, const std::vector<uint8_t>& bytes);
  // Keeps an Ogg Vorbis stream compressed (its header read and checked); throws like Decode.
  static std::shared_ptr<AudioClip> Compressed(const std::string& name, std::vector<uint8_t> oggBytes);

  // 16-bit PCM WAV; false when the file cannot be written.
  bool WriteWav(const std::string& path) const;
  std::vector<uint8_t> EncodeWav() const;

 private:
  std::string name_;
  int channels_;
  int frequency_;
  std::vector<int16_t> samples_;
  std::vector<uint8_t> encoded_;
  size_t frames_ = 0;
};

// Decodes a compressed clip from its start, a piece at a time (the device back end, as it plays).
class AudioClipReader {
 public:
  explicit AudioClipReader(std::shared_ptr<const AudioClip> clip);
  ~AudioClipReader();
  AudioClipReader(const AudioClipReader&) = delete;
  AudioClipReader& operator=(const AudioClipReader&) = delete;

  // Up to `frames` frames, interleaved by the clip's channels; fewer at its end, then 0.
  int Read(int16_t* out, int frames);
  void Rewind();

 private:
  std::shared_ptr<const AudioClip> clip_;
  stb_vorbis* vorbis_ = nullptr;
};

}  // namespace engine
