/*
 * Stores volume positions as preferences, repairs bad ones on reading and converts positions to
 * decibels.
 */
#include "game/framework/audio/VolumeSettings.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/prefs/PreferenceStore.h"

namespace Tarnel {

float VolumeSettings::Read(const std::string& key) {
  float v = engine::PreferenceStore::GetFloat(key, 1.0f);
  if (std::isfinite(v) && v >= 0.0f && v <= 1.0f) return v;
  // -0.2 becomes 0 and 3 becomes 1; NaN and both infinities become 1. The stored value itself is
  // not rewritten.
  float fixed = std::isfinite(v) ? (v < 0 ? 0.0f : 1.0f) : 1.0f;
  engine::Console::Warning(fmt::format("Preference \"{}\" holds {} (a volume from 0 to 1); using {}", key, v, fixed));
  return fixed;
}

void VolumeSettings::Write(const std::string& key, float position) { engine::PreferenceStore::SetFloat(key, position); }

float VolumeSettings::ToDecibels(float position) {
  // Written as a negation so that NaN, which fails every comparison, also ends in silence.
  if (!(position > 0.0f)) return kSilenceDb;
  return std::max(20.0f * std::log(position), kSilenceDb);
}

}  // namespace Tarnel
