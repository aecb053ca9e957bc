#pragma once
// Mixer groups in a tree under "Master" (by default "Music" and "SFX"), each with a volume in
// decibels, and named parameters exposing group volumes to the game ("BGM" -> Music).
// A group's gain is the product of its own and its parents' gains; -80 dB or less is silence.
#include <map>
#include <string>
#include <vector>

namespace engine {

class DataReader;

class AudioMixer {
 public:
  static constexpr float kSilenceDb = -80.0f;

  AudioMixer();  // Master, Music and SFX; each group's volume exposed under its own name

  // Adds a group under `parent`; false (and nothing added) when the name is taken or the
  // parent is unknown.
  bool AddGroup(const std::string& name, const std::string& parent = "Master");
  bool HasGroup(const std::string& name) const;
  std::vector<std::string> GroupNames() const;
  bool Expose(const std::string& parameter, const std::string& group);
  void ClearExposed();

  // Exposed parameters, in decibels. False for a name that is not exposed.
  bool SetFloat(const std::string& parameter, float decibels);
  bool GetFloat(const std::string& parameter, float& decibels) const;

  float GroupVolumeDb(const std::string& group) const;
  // Linear gain of a group, its parents included; an unknown group is heard as Master.
  float GroupGain(const std::string& group) const;

  static float DbToLinear(float decibels);

  // Reads {"groups": [{"name": "Music", "parent": "Master"}], "exposed": {"BGM": "Music"}};
  // throws DataError. Groups add to the defaults; exposed names replace the default ones.
  void Configure(const DataReader& data);

 private:
  struct Group {
    std::string parent;
    float volumeDb = 0;
  };
  std::map<std::string, Group> groups_;
  std::map<std::string, std::string> exposed_;
};

}  // namespace engine
