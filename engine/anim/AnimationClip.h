#pragma once
// A clip: key-framed tracks for named nodes of a model (position, rotation, scale, shown) and
// named events at set times. Clips are immutable once loaded and shared between animators.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class DataReader;

enum class KeyInterpolation { Linear = 0, Smooth = 1, Step = 2 };

template <class T>
struct Keyframe {
  float time = 0;
  T value{};
};

// What a node looks like at one moment; `has` says which channels the clip sets.
struct NodeSample {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1, 1, 1};
  bool active = true;
};

enum ChannelBits : unsigned { kChannelPosition = 1, kChannelRotation = 2, kChannelScale = 4, kChannelActive = 8 };

struct AnimationTrack {
  std::string node;
  KeyInterpolation interpolation = KeyInterpolation::Linear;
  std::vector<Keyframe<Vector3>> position;
  std::vector<Keyframe<Quaternion>> rotation;
  std::vector<Keyframe<Vector3>> scale;
  std::vector<Keyframe<bool>> active;

  unsigned channels() const;
  // Writes the channels this track has into `out`, leaving the others alone.
  void Sample(float time, NodeSample& out) const;
};

struct AnimationEventDef {
  float time = 0;  // seconds from the clip's start, within [0, length]
  std::string name;
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
};

class AnimationClip {
 public:
  std::string name;
  float length = 1;  // seconds, > 0
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEventDef> events;  // sorted by time, stable for equal times

  const AnimationTrack* FindTrack(const std::string& node) const;

  struct EventHit {
    size_t index;
    double at;  // normalised time of the hit, counted across loops
  };
  // Appends the events inside the window of normalised time [from, to) to `out`, in time order,
  // counting passes when `looping`. `includeEnd` closes the window (the state ends exactly at
  // `to`). A non-looping pass's event at its very end fires once, when the window reaches 1.
  void CollectEvents(double from, double to, bool looping, bool includeEnd, std::vector<EventHit>& out) const;

  // Reads a clip; throws DataError naming the file and field.
  static std::shared_ptr<AnimationClip> FromData(const DataReader& data);
};

}  // namespace engine
