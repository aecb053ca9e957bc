/*
 * Turns WAV and Ogg Vorbis bytes into clips and writes 16-bit samples back out as WAV. Load
 * chooses by the first four bytes, not by the file's extension: an Ogg stream is kept encoded
 * through Compressed, anything else goes to the WAV decoder. Decode, by contrast, unpacks Ogg in
 * full. The decoders report bad input by throwing, which Load turns into a logged error and a
 * null. A clip kept encoded has no samples, so it is read through an AudioClipReader, which has
 * its own decoder and position.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/core/Application.h"
#include "engine/core/Console.h"

namespace engine {
namespace {

// WAV numbers are little-endian, so they are put together byte by byte whatever the machine's
// order. The top byte is made unsigned first, because shifting it by 24 as an int could overflow.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

int16_t ToInt16(const uint8_t* p, int bits, bool isFloat) {
  if (isFloat) {
    float f;
    std::memcpy(&f, p, 4);
    // NaN and infinities become silence, and the clamp keeps a sample of 1.5 at 32767 instead of
    // letting it leave the 16-bit range.
    f = std::clamp(std::isfinite(f) ? f : 0.0f, -1.0f, 1.0f);
    return static_cast<int16_t>(std::lround(f * 32767.0f));
  }
  switch (bits) {
    // 8-bit samples are unsigned with silence at 128: 128 gives 0, 255 gives 32512 and 0 gives
    // -32768.
    case 8: return static_cast<int16_t>((static_cast<int>(p[0]) - 128) << 8);
    case 16: return static_cast<int16_t>(U16(p));
    // The highest bytes come last, so the top two are kept and the finer low bits of 24-bit and
    // 32-bit samples are dropped.
    case 24: return static_cast<int16_t>(p[1] | (p[2] << 8));
    default: return static_cast<int16_t>(p[2] | (p[3] << 8));
  }
}

// Walks the chunks, noting format and data and passing over the rest. Samples are converted only
// after the walk, so the two may come in either order.
std::shared_ptr<AudioClip> DecodeWav(const std::string& name, const std::vector<uint8_t>& b) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    throw std::runtime_error("not a RIFF/WAVE file");
  int format = 0, channels = 0, rate = 0, bits = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    uint32_t size = U32(&b[at + 4]);
    const uint8_t* body = &b[at + 8];
    size_t available = b.size() - (at + 8);
    if (std::memcmp(&b[at], "fmt ", 4) == 0) {
      if (size < 16 || available < 16) throw std::runtime_error("truncated format chunk");
      format = U16(body);
      channels = U16(body + 2);
      rate = static_cast<int>(U32(body + 4));
      bits = U16(body + 14);
      if (format == 0xFFFE && size >= 26) format = U16(body + 24);  // extensible: the sub-format's tag
    } else if (std::memcmp(&b[at], "data", 4) == 0) {
      data = body;
      dataSize = std::min<size_t>(size, available);  // a short last chunk: keep what is there
    }
    // Chunk bodies are padded to an even length: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  if (!format) throw std::runtime_error("no format chunk");
  if (!data) throw std::runtime_error("no data chunk");
  bool isFloat = format == 3;
  if (format != 1 && !isFloat) throw std::runtime_error("unsupported encoding " + std::to_string(format) + " (PCM or float only)");
  if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
    throw std::runtime_error("unsupported sample size of " + std::to_string(bits) + " bits");
  if (channels < 1 || channels > 2) throw std::runtime_error(std::to_string(channels) + " channels (mono or stereo only)");
  if (rate < 1000 || rate > 192000) throw std::runtime_error("implausible sample rate " + std::to_string(rate));
  size_t step = static_cast<size_t>(bits / 8);
  // Rounded down to whole frames: 11 bytes of 16-bit stereo hold 5 samples, of which 4, two full
  // frames, are kept.
  size_t count = dataSize / step / channels * channels;
  std::vector<int16_t> samples(count);
  for (size_t i = 0; i < count; ++i) samples[i] = ToInt16(data + i * step, bits, isFloat);
  return std::make_shared<AudioClip>(name, channels, rate, std::move(samples));
}

std::shared_ptr<AudioClip> DecodeOgg(const std::string& name, const std::vector<uint8_t>& b) {
  int channels = 0, rate = 0;
  short* out = nullptr;
  int frames = stb_vorbis_decode_memory(b.data(), static_cast<int>(b.size()), &channels, &rate, &out);
  if (frames < 0 || !out) throw std::runtime_error("not a readable Ogg Vorbis stream");
  std::vector<int16_t> samples;
  if (channels == 1 || channels == 2) samples.assign(out, out + static_cast<size_t>(frames) * channels);
  // The decoder allocated this buffer with malloc, and it is released before the channel check
  // below can throw. That check lets a stream of zero frames through.
  std::free(out);
  if (samples.empty() && frames > 0) throw std::runtime_error(std::to_string(channels) + " channels (mono or stereo only)");
  return std::make_shared<AudioClip>(name, channels, rate, std::move(samples));
}

void Put16(std::vector<uint8_t>& o, uint16_t v) {
  o.push_back(v & 0xff);
  o.push_back(v >> 8);
}
void Put32(std::vector<uint8_t>& o, uint32_t v) {
  Put16(o, v & 0xffff);
  Put16(o, v >> 16);
}
// Byte by byte: g++ 12 warns of an overflow (wrongly) when a short list is inserted at the end.
void PutTag(std::vector<uint8_t>& o, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

// Channels and frequency are raised to at least 1 because the frame count and length() divide by
// them. Members are initialised in the order of their declaration, so frames_ must stay declared
// after channels_ and samples_, which it is worked out from.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples)
    : name_(std::move(name)), channels_(channels < 1 ? 1 : channels), frequency_(frequency < 1 ? 1 : frequency),
      samples_(std::move(samples)), frames_(samples_.size() / static_cast<size_t>(channels_)) {}

std::shared_ptr<AudioClip> AudioClip::Compressed(const std::string& name, std::vector<uint8_t> bytes) {
  if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) throw std::runtime_error("not an Ogg stream");
  int error = 0;
  // Opened just to learn the format and the length, then closed; each reader opens a decoder of
  // its own.
  stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
  if (!v) throw std::runtime_error("not a readable Ogg Vorbis stream");
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  const unsigned frames = stb_vorbis_stream_length_in_samples(v);
  stb_vorbis_close(v);
  if (info.channels < 1 || info.channels > 2) throw std::runtime_error(std::to_string(info.channels) + " channels (mono or stereo only)");
  auto clip = std::make_shared<AudioClip>(name, info.channels, static_cast<int>(info.sample_rate), std::vector<int16_t>{});
  clip->encoded_ = std::move(bytes);
  // The constructor counted 0 frames from the empty sample list, so the stream's own length
  // replaces that; without it length() would be 0.
  clip->frames_ = frames;
  return clip;
}

// The decoder reads straight from the clip's encoded bytes, so clip_ must be held for as long as
// vorbis_ is open. For a null or uncompressed clip vorbis_ stays null and Read gives 0.
AudioClipReader::AudioClipReader(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {
  if (!clip_ || !clip_->compressed()) return;
  int error = 0;
  vorbis_ = stb_vorbis_open_memory(clip_->encoded().data(), static_cast<int>(clip_->encoded().size()), &error, nullptr);
}

AudioClipReader::~AudioClipReader() {
  if (vorbis_) stb_vorbis_close(vorbis_);
}

int AudioClipReader::Read(int16_t* out, int frames) {
  if (!vorbis_ || frames <= 0) return 0;
  const int channels = clip_->channels();
  // The library takes the room in shorts but returns frames: asking for 512 stereo frames passes
  // 1024 and gives back at most 512.
  return stb_vorbis_get_samples_short_interleaved(vorbis_, channels, out, frames * channels);
}

void AudioClipReader::Rewind() {
  if (vorbis_) stb_vorbis_seek_start(vorbis_);
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::string& name, const std::vector<uint8_t>& bytes) {
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeOgg(name, bytes);
  return DecodeWav(name, bytes);
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& relativePath) {
  // Keyed by the path as given. Failures are not stored, so a missing or unreadable file is tried,
  // and logged, again on the next call.
  static std::map<std::string, std::shared_ptr<const AudioClip>> cache;
  if (auto it = cache.find(relativePath); it != cache.end()) return it->second;
  std::string full = Application::assetsPath() + "/" + relativePath;
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    Console::Error("Sound " + relativePath + ": file is missing (looked in " + full + ")");
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Without a slash, npos + 1 wraps to 0 and the whole path is kept. "sounds/kick_foot.wav" ends
  // up as "kick_foot".
  std::string name = relativePath.substr(relativePath.find_last_of('/') + 1);
  name = name.substr(0, name.find_last_of('.'));
  try {
    const bool ogg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
    std::shared_ptr<const AudioClip> clip = ogg ? Compressed(name, std::move(bytes)) : Decode(name, bytes);
    cache[relativePath] = clip;
    return clip;
  } catch (const std::exception& e) {
    Console::Error("Sound " + relativePath + ": cannot be read: " + e.what());
    return nullptr;
  }
}

std::vector<uint8_t> AudioClip::EncodeWav() const {
  std::vector<uint8_t> o;
  uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
  PutTag(o, "RIFF");
  // Counts what follows this field: 4 bytes for the WAVE tag, 24 for the format chunk, 8 for the
  // data chunk's header, then the samples.
  Put32(o, 36 + dataBytes);
  PutTag(o, "WAVE");
  PutTag(o, "fmt ");
  Put32(o, 16);
  // PCM, then channels, rate, bytes per second, bytes per frame and bits per sample; stereo at
  // 44100 gives 176400 bytes per second and 4 per frame.
  Put16(o, 1);
  Put16(o, static_cast<uint16_t>(channels_));
  Put32(o, static_cast<uint32_t>(frequency_));
  Put32(o, static_cast<uint32_t>(frequency_ * channels_ * 2));
  Put16(o, static_cast<uint16_t>(channels_ * 2));
  Put16(o, 16);
  PutTag(o, "data");
  Put32(o, dataBytes);
  for (int16_t s : samples_) Put16(o, static_cast<uint16_t>(s));
  return o;
}

bool AudioClip::WriteWav(const std::string& path) const {
  std::vector<uint8_t> bytes = EncodeWav();
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that could not be opened leaves the stream failed, so the write does nothing and the
  // result is false.
  return static_cast<bool>(out);
}

}  // namespace engine
