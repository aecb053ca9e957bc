// Makes the match ball's sounds: the kick, a soft low thump with a short leathery slap on top.
// Usage: gen_ball_sounds [ASSETS_DIR]   (default: assets)  Writes ASSETS_DIR/sounds/ball_kick.wav.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;

// A fixed little generator, so the file comes out the same on every run.
struct Noise {
  uint32_t state = 0x2545F491u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 4294967295.0f * 2.0f - 1.0f;
  }
};

std::vector<int16_t> Kick() {
  const float seconds = 0.28f;
  const int n = static_cast<int>(seconds * kRate);
  std::vector<int16_t> out(static_cast<size_t>(n));
  Noise noise;
  float phase = 0, lowpass = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The thump: a pitch that falls from 150 Hz to 55 Hz as it dies away.
    const float pitch = 55.0f + 95.0f * std::exp(-t * 28.0f);
    phase += 2.0f * kPi * pitch / kRate;
    const float body = std::sin(phase) * std::exp(-t * 17.0f);
    // The slap: filtered noise over the first few milliseconds.
    lowpass += 0.35f * (noise.Next() - lowpass);
    const float slap = lowpass * std::exp(-t * 160.0f) * 0.8f;
    const float attack = std::min(1.0f, t * 900.0f);
    const float v = std::tanh(1.6f * (body * 0.85f + slap)) * attack;
    out[static_cast<size_t>(i)] = static_cast<int16_t>(v * 26000.0f);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string assets = argc > 1 ? argv[1] : "assets";
  const std::filesystem::path dir = std::filesystem::path(assets) / "sounds";
  std::filesystem::create_directories(dir);
  engine::AudioClip kick("ball_kick", 1, kRate, Kick());
  const std::string path = (dir / "ball_kick.wav").string();
  if (!kick.WriteWav(path)) {
    std::fprintf(stderr, "gen_ball_sounds: cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("wrote %s (%.2f s)\n", path.c_str(), kick.length());
  return 0;
}
