// The device back end: SDL2_mixer channels, one per voice. Clips are converted to the device's
// format once and shared; a voice with a pitch other than 1 gets its own resampled copy
// (SDL2_mixer cannot change a chunk's speed), freed once its channel has finished. A compressed
// clip (a theme) plays on a channel too, looping a short silent chunk whose samples a channel
// effect replaces with the clip decoded and converted as it goes, so the channel's volume,
// pause and halt apply to it like to any other.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

// One compressed voice: its decoder and a converter to the device's rate and layout. Touched by
// the audio thread only while the channel plays, and by the main thread only after it halted it.
struct StreamVoice {
  static constexpr int kFramesPerRead = 1024;
  AudioClipReader reader;
  SDL_AudioStream* convert = nullptr;
  int channels = 1;
  bool loop = false;
  bool flushed = false;
  std::atomic<bool> ended{false};
  std::vector<int16_t> decoded;

  StreamVoice(const std::shared_ptr<const AudioClip>& clip, bool loops, int from, Uint16 format, int deviceChannels, int rate)
      : reader(clip), channels(clip->channels()), loop(loops), decoded(static_cast<size_t>(kFramesPerRead) * clip->channels()) {
    convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), from, format, static_cast<Uint8>(deviceChannels), rate);
  }
  ~StreamVoice() {
    if (convert) SDL_FreeAudioStream(convert);
  }

  // The channel effect: `len` bytes of the clip in the device's format, silence after its end.
  static void Fill(int, void* stream, int len, void* self) {
    auto* v = static_cast<StreamVoice*>(self);
    auto* out = static_cast<Uint8*>(stream);
    int have = 0;
    while (have < len && v->convert) {
      const int got = SDL_AudioStreamGet(v->convert, out + have, len - have);
      if (got > 0) {
        have += got;
        continue;
      }
      if (got < 0 || v->flushed) break;
      int frames = v->reader.Read(v->decoded.data(), kFramesPerRead);
      if (frames == 0 && v->loop) {
        v->reader.Rewind();
        frames = v->reader.Read(v->decoded.data(), kFramesPerRead);
      }
      if (frames > 0) {
        SDL_AudioStreamPut(v->convert, v->decoded.data(), frames * v->channels * static_cast<int>(sizeof(int16_t)));
      } else {
        SDL_AudioStreamFlush(v->convert);
        v->flushed = true;
      }
    }
    if (have < len) {
      std::memset(out + have, 0, static_cast<size_t>(len - have));
      if (v->flushed || !v->convert) v->ended = true;
    }
  }
};

class SdlAudioBackend : public AudioBackend {
 public:
  SdlAudioBackend() : channels_(kChannels) {}
  ~SdlAudioBackend() override {
    if (!opened_) return;
    Mix_HaltChannel(-1);
    for (int ch = 0; ch < kChannels; ++ch) FreeOwned(ch);
    if (silence_) Mix_FreeChunk(silence_);
    for (auto& [clip, entry] : shared_) Mix_FreeChunk(entry.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open(std::string& whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      whyNot = SDL_GetError();
      return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      whyNot = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Mix_QuerySpec(&rate_, &format_, &deviceChannels_);
    Mix_AllocateChannels(kChannels);
    opened_ = true;
    return true;
  }

  const char* name() const override { return "SDL2_mixer"; }

  int Start(const VoiceStart& v) override {
    if (!v.clip || v.clip->frames() == 0) return -1;
    int ch = FreeChannel();
    if (ch < 0) return -1;
    if (v.clip->compressed()) return StartStream(v, ch);
    Mix_Chunk* chunk = nullptr;
    bool owned = std::abs(v.pitch - 1.0f) > 1e-3f;
    if (owned)
      chunk = Convert(*v.clip, v.pitch);
    else
      chunk = SharedChunk(v.clip);
    if (!chunk) return -1;
    Mix_Volume(ch, Volume(v.gain));
    if (Mix_PlayChannel(ch, chunk, v.loop ? -1 : 0) < 0) {
      if (owned) Mix_FreeChunk(chunk);
      return -1;
    }
    FreeOwned(ch);
    Channel& c = channels_[ch];
    c.voice = nextVoice_++;
    c.owned = owned ? chunk : nullptr;
    return c.voice;
  }

  void SetGain(int voice, float gain) override {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, Volume(gain));
  }
  void SetPaused(int voice, bool paused) override {
    if (int ch = ChannelOf(voice); ch >= 0) paused ? Mix_Pause(ch) : Mix_Resume(ch);
  }
  void Stop(int voice) override {
    if (int ch = ChannelOf(voice); ch >= 0) {
      Mix_HaltChannel(ch);
      channels_[ch].voice = 0;
      FreeOwned(ch);
    }
  }
  bool IsPlaying(int voice) const override {
    int ch = ChannelOf(voice);
    if (ch < 0 || Mix_Playing(ch) == 0) return false;
    return !channels_[ch].stream || !channels_[ch].stream->ended;
  }

  void FrameEnd() override {
    for (size_t ch = 0; ch < channels_.size(); ++ch) {
      Channel& c = channels_[ch];
      if (c.stream && c.stream->ended) Mix_HaltChannel(static_cast<int>(ch));
      if ((c.owned || c.stream) && !Mix_Playing(static_cast<int>(ch))) FreeOwned(static_cast<int>(ch));
    }
    // Converted copies of clips nobody holds any more.
    for (auto it = shared_.begin(); it != shared_.end();) {
      if (it->second.clip.expired()) {
        for (int ch = 0; ch < kChannels; ++ch)
          if (Mix_GetChunk(ch) == it->second.chunk) Mix_HaltChannel(ch);
        Mix_FreeChunk(it->second.chunk);
        it = shared_.erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  struct Channel {
    int voice = 0;
    Mix_Chunk* owned = nullptr;
    std::unique_ptr<StreamVoice> stream;
  };
  struct Shared {
    std::weak_ptr<const AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
  };

  static int Volume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

  // Once the channel has halted (SDL_mixer drops a halted channel's effects; this makes sure).
  void FreeOwned(int ch) {
    Channel& c = channels_[static_cast<size_t>(ch)];
    if (c.owned) Mix_FreeChunk(c.owned);
    c.owned = nullptr;
    if (c.stream) Mix_UnregisterAllEffects(ch);
    c.stream.reset();
  }
  int FreeChannel() const {
    for (int ch = 0; ch < kChannels; ++ch)
      if (!Mix_Playing(ch)) return ch;
    return -1;
  }

  int StartStream(const VoiceStart& v, int ch) {
    if (!silence_) {
      // A quarter of a second of the device's silence (0 in its signed 16-bit format).
      const Uint32 bytes = static_cast<Uint32>(rate_ / 4 * deviceChannels_ * 2);
      silence_ = Mix_QuickLoad_RAW(static_cast<Uint8*>(SDL_calloc(bytes, 1)), bytes);
      if (!silence_) return -1;
      silence_->allocated = 1;
    }
    const int from = std::max(1, static_cast<int>(std::lround(v.clip->frequency() * std::clamp(v.pitch, 0.05f, 8.0f))));
    auto stream = std::make_unique<StreamVoice>(v.clip, v.loop, from, format_, deviceChannels_, rate_);
    if (!stream->convert) return -1;
    Mix_HaltChannel(ch);
    FreeOwned(ch);
    Channel& c = channels_[ch];
    if (Mix_RegisterEffect(ch, StreamVoice::Fill, nullptr, stream.get()) == 0) return -1;
    Mix_Volume(ch, Volume(v.gain));
    if (Mix_PlayChannel(ch, silence_, -1) < 0) {
      Mix_UnregisterAllEffects(ch);
      return -1;
    }
    c.voice = nextVoice_++;
    c.stream = std::move(stream);
    return c.voice;
  }
  int ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    for (size_t ch = 0; ch < channels_.size(); ++ch)
      if (channels_[ch].voice == voice) return static_cast<int>(ch);
    return -1;
  }

  Mix_Chunk* SharedChunk(const std::shared_ptr<const AudioClip>& clip) {
    auto it = shared_.find(clip.get());
    if (it != shared_.end() && !it->second.clip.expired()) return it->second.chunk;
    Mix_Chunk* chunk = Convert(*clip, 1.0f);
    if (chunk) shared_[clip.get()] = {clip, chunk};
    return chunk;
  }

  // Resampling from frequency x pitch to the device rate plays the sound that much faster.
  Mix_Chunk* Convert(const AudioClip& clip, float pitch) const {
    int from = std::max(1, static_cast<int>(std::lround(clip.frequency() * std::clamp(pitch, 0.05f, 8.0f))));
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), from, format_,
                                                 static_cast<Uint8>(deviceChannels_), rate_);
    if (!stream) return nullptr;
    const auto& s = clip.samples();
    SDL_AudioStreamPut(stream, s.data(), static_cast<int>(s.size() * sizeof(int16_t)));
    SDL_AudioStreamFlush(stream);
    int bytes = SDL_AudioStreamAvailable(stream);
    Uint8* buffer = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(std::max(bytes, 4))));
    int got = buffer ? SDL_AudioStreamGet(stream, buffer, bytes) : -1;
    SDL_FreeAudioStream(stream);
    if (got <= 0) {
      SDL_free(buffer);
      return nullptr;
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(got));
    if (!chunk) {
      SDL_free(buffer);
      return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk releases the buffer too
    return chunk;
  }

  std::vector<Channel> channels_;
  std::map<const AudioClip*, Shared> shared_;
  Mix_Chunk* silence_ = nullptr;
  int nextVoice_ = 1;
  int rate_ = 44100;
  Uint16 format_ = AUDIO_S16SYS;
  int deviceChannels_ = 2;
  bool opened_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> AudioBackend::OpenDevice(std::string& whyNot) {
  auto backend = std::make_unique<SdlAudioBackend>();
  if (!backend->Open(whyNot)) return nullptr;
  return backend;
}

}  // namespace engine
