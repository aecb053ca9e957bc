#pragma once
// The player's music and effects volumes: slider positions from 0 to 1 saved as "BGM" and
// "SFX", and their mixer levels in decibels.
#include <string>

namespace Tarnel {

class VolumeSettings {
 public:
  static constexpr const char* kMusicKey = "BGM";
  static constexpr const char* kSfxKey = "SFX";
  static constexpr float kSilenceDb = -80.0f;

  // The stored position (1 when none is stored). A stored value outside 0 to 1 (a damaged
  // save) is logged and read as the nearest end of the range.
  static float Read(const std::string& key);
  static void Write(const std::string& key, float position);
  // 20 x ln(position), natural logarithm as the options screen has always mapped it, and
  // never below -80 dB; 0 (and anything not above it) is silence.
  static float ToDecibels(float position);
};

}  // namespace Tarnel
