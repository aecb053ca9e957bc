// The device back end: SDL2_mixer channels, one per voice. Clips are converted to the device's
// format once and shared; a voice with a pitch other than 1 gets its own resampled copy
// (SDL2_mixer cannot change a chunk's speed), freed once its channel has finished.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

class SdlAudioBackend : public AudioBackend {
 public:
  SdlAudioBackend() : channels_(kChannels) {}
  ~SdlAudioBackend() override {
    if (!opened_) return;
    Mix_HaltChannel(-1);
    for (auto& c : channels_) FreeOwned(c);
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
    Channel& c = channels_[ch];
    FreeOwned(c);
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
      FreeOwned(channels_[ch]);
    }
  }
  bool IsPlaying(int voice) const override {
    int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
  }

  void FrameEnd() override {
    for (size_t ch = 0; ch < channels_.size(); ++ch)
      if (channels_[ch].owned && !Mix_Playing(static_cast<int>(ch))) FreeOwned(channels_[ch]);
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
  };
  struct Shared {
    std::weak_ptr<const AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
  };

  static int Volume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

  void FreeOwned(Channel& c) {
    if (c.owned) Mix_FreeChunk(c.owned);
    c.owned = nullptr;
  }
  int FreeChannel() const {
    for (int ch = 0; ch < kChannels; ++ch)
      if (!Mix_Playing(ch)) return ch;
    return -1;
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
