/*
 * Keeps a tree of volume groups in one map, each entry naming its parent, and a second map from
 * parameter names to groups. SetFloat and GetFloat go through the parameter map to a group's
 * decibels, and GroupGain walks from a group up to Master, multiplying linear gains. Configure
 * extends the tree through AddGroup and then rebinds parameters through Expose, in that order,
 * because both refuse a group that does not exist yet.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/data/DataReader.h"

namespace engine {

AudioMixer::AudioMixer() {
  // Master goes in directly, since AddGroup demands an existing parent. Its own parent stays
  // empty, which is what ends the walk in GroupGain.
  groups_["Master"] = {};
  AddGroup("Music");
  AddGroup("SFX");
  for (const auto& [name, g] : groups_) exposed_[name] = name;
}

bool AudioMixer::AddGroup(const std::string& name, const std::string& parent) {
  if (name.empty() || groups_.count(name) || !groups_.count(parent)) return false;
  groups_[name] = {parent, 0};
  return true;
}

bool AudioMixer::HasGroup(const std::string& name) const { return groups_.count(name) > 0; }

std::vector<std::string> AudioMixer::GroupNames() const {
  std::vector<std::string> out;
  for (const auto& [name, g] : groups_) out.push_back(name);
  return out;
}

bool AudioMixer::Expose(const std::string& parameter, const std::string& group) {
  if (parameter.empty() || !groups_.count(group)) return false;
  exposed_[parameter] = group;
  return true;
}

void AudioMixer::ClearExposed() { exposed_.clear(); }

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
  auto it = exposed_.find(parameter);
  if (it == exposed_.end()) return false;
  // NaN is replaced first because std::max would hand it back unchanged.
  if (std::isnan(decibels)) decibels = kSilenceDb;
  groups_[it->second].volumeDb = std::max(decibels, kSilenceDb);
  return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
  auto it = exposed_.find(parameter);
  if (it == exposed_.end()) return false;
  decibels = groups_.at(it->second).volumeDb;
  return true;
}

float AudioMixer::GroupVolumeDb(const std::string& group) const {
  auto it = groups_.find(group);
  return it == groups_.end() ? 0.0f : it->second.volumeDb;
}

float AudioMixer::DbToLinear(float decibels) {
  // Written as a negation so that NaN gives 0 as well. Exactly -80 is silent too, not 0.0001.
  if (!(decibels > kSilenceDb)) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::GroupGain(const std::string& group) const {
  auto it = groups_.find(group);
  if (it == groups_.end()) it = groups_.find("Master");
  float gain = 1.0f;
  // The tree is built parent-first, so walking up always ends at Master.
  for (int depth = 0; it != groups_.end() && depth < 32; ++depth) {
    // With Music and Master both at -6 dB this gives 0.501 x 0.501 = 0.251, the same as -12 dB.
    gain *= DbToLinear(it->second.volumeDb);
    if (it->second.parent.empty()) break;
    it = groups_.find(it->second.parent);
  }
  return gain;
}

void AudioMixer::Configure(const DataReader& data) {
  for (const DataReader& g : data.Array("groups", true)) {
    std::string name = g.String("name");
    std::string parent = g.String("parent", "Master");
    if (groups_.count(name)) continue;  // a default group named again
    if (!AddGroup(name, parent)) g.Fail("parent", "no group named \"" + parent + "\" (groups list parents first)");
  }
  if (!data.Has("exposed")) return;
  DataReader exposed = data.Object("exposed");
  // Reached only when the key is present, so data without it keeps the names exposed so far.
  ClearExposed();
  for (const std::string& parameter : exposed.Keys()) {
    std::string group = exposed.String(parameter);
    if (!Expose(parameter, group)) exposed.Fail(parameter, "no group named \"" + group + "\"");
  }
}

}  // namespace engine
