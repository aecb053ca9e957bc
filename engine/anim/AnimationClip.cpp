/*
 * Turns clip data into checked key-frame tracks, samples them at a given time and finds the events
 * inside a time window. FromData builds the clip through ReadTrack, which splits every key into
 * separate position, rotation, scale and active lists, so a channel may skip keys. Sampling and
 * event collection rely on the key order and positive length that loading enforces. Tracks are
 * sampled in seconds, while CollectEvents works in normalised time, where 1 is one clip length.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/data/DataReader.h"

namespace engine {
namespace {

// Index of the last key at or before `time` (0 when time is before the first key).
template <class T>
size_t KeyBefore(const std::vector<Keyframe<T>>& keys, float time) {
  // upper_bound finds the first key strictly after `time`, so the one before it is wanted. With
  // keys at 0, 1 and 3 s, both 1 s and 2.5 s give index 1.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe<T>& k) { return t < k.time; });
  return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

// Catmull-Rom through the neighbouring keys: passes every key with continuous velocity.
Vector4 CatmullRom(const Vector4& p0, const Vector4& p1, const Vector4& p2, const Vector4& p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

Vector4 ToVec4(const Vector3& v) { return Vector4(v, 0); }
Vector4 ToVec4(const Quaternion& q) { return Vector4(q.x, q.y, q.z, q.w); }
void FromVec4(const Vector4& v, Vector3& out) { out = Vector3(v); }
// The spline blends the four components separately, which can leave unit length, so the result is
// normalised. The constructor takes w first, though ToVec4 stores it last.
void FromVec4(const Vector4& v, Quaternion& out) { out = glm::normalize(Quaternion(v.w, v.x, v.y, v.z)); }

Vector3 Mix(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
Quaternion Mix(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, t); }

template <class T>
T SampleKeys(const std::vector<Keyframe<T>>& keys, float time, KeyInterpolation mode) {
  // Needs at least one key. Times outside the keys hold the first or last value, and these two
  // returns also guarantee that keys[i + 1] exists below. With keys at 0, 1 and 3 s, time 2 gives
  // i = 1 and t = 0.5.
  if (keys.size() == 1 || time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  size_t i = KeyBefore(keys, time);
  const auto& a = keys[i];
  const auto& b = keys[i + 1];
  float span = b.time - a.time;
  float t = span > 0 ? (time - a.time) / span : 1.0f;
  if (mode == KeyInterpolation::Step) return a.value;
  if (mode == KeyInterpolation::Linear) return Mix(a.value, b.value, t);
  // In the first or last segment the missing neighbour is replaced by the segment's own end key.
  const auto& before = keys[i > 0 ? i - 1 : i];
  const auto& after = keys[i + 2 < keys.size() ? i + 2 : i + 1];
  T out;
  FromVec4(CatmullRom(ToVec4(before.value), ToVec4(a.value), ToVec4(b.value), ToVec4(after.value), t), out);
  return out;
}

const std::map<std::string, KeyInterpolation> kInterpolations = {
    {"linear", KeyInterpolation::Linear}, {"smooth", KeyInterpolation::Smooth}, {"step", KeyInterpolation::Step}};

AnimationTrack ReadTrack(const DataReader& t, float length) {
  AnimationTrack track;
  track.node = t.String("node");
  if (track.node.empty()) t.Fail("node", "must name a node");
  if (t.Has("interpolation")) track.interpolation = t.Enum("interpolation", kInterpolations);
  // Starts below zero so that a first key at 0 s passes the increasing-time check.
  float last = -1;
  for (const DataReader& k : t.Array("keys")) {
    float time = k.Float("t");
    if (time < 0 || time > length) k.Fail("t", "must lie within the clip (0 to " + std::to_string(length) + " s)");
    if (time <= last) k.Fail("t", "keys must be in increasing time order");
    last = time;
    bool any = false;
    if (k.Has("pos")) track.position.push_back({time, k.Vec3("pos")}), any = true;
    if (k.Has("rot")) {
      Vector3 e = k.Vec3("rot");
      Quaternion q = EulerDegrees(e.x, e.y, e.z);
      // Keep neighbouring keys in one hemisphere so blending takes the short way round.
      if (!track.rotation.empty() && glm::dot(track.rotation.back().value, q) < 0) q = -q;
      track.rotation.push_back({time, q});
      any = true;
    }
    if (k.Has("scale")) track.scale.push_back({time, k.Vec3("scale")}), any = true;
    if (k.Has("active")) track.active.push_back({time, k.Bool("active")}), any = true;
    if (!any) k.Fail("t", "a key must set at least one of pos, rot, scale, active");
  }
  // Every key must set a channel, so only an empty key list gets here.
  if (track.channels() == 0) t.Fail("keys", "a track needs at least one key");
  return track;
}

}  // namespace

unsigned AnimationTrack::channels() const {
  return (position.empty() ? 0u : kChannelPosition) | (rotation.empty() ? 0u : kChannelRotation) |
         (scale.empty() ? 0u : kChannelScale) | (active.empty() ? 0u : kChannelActive);
}

void AnimationTrack::Sample(float time, NodeSample& out) const {
  if (!position.empty()) out.position = SampleKeys(position, time, interpolation);
  if (!rotation.empty()) out.rotation = SampleKeys(rotation, time, interpolation);
  if (!scale.empty()) out.scale = SampleKeys(scale, time, interpolation);
  // A flag cannot be blended, so it holds the latest key's value in every interpolation mode;
  // before the first key, that key's value applies.
  if (!active.empty()) out.active = active[KeyBefore(active, time)].value;
}

// The pointer refers into `tracks`, so adding or removing tracks can invalidate it.
const AnimationTrack* AnimationClip::FindTrack(const std::string& node) const {
  for (const auto& t : tracks)
    if (t.node == node) return &t;
  return nullptr;
}

void AnimationClip::CollectEvents(double from, double to, bool looping, bool includeEnd, std::vector<EventHit>& out) const {
  if (events.empty() || to < from || (to == from && !includeEnd)) return;
  auto inside = [&](double at) { return from <= at && (at < to || (includeEnd && at == to)); };
  if (!looping) {
    for (size_t i = 0; i < events.size(); ++i) {
      double e = events[i].time / length;
      // An event at the very end counts when the window reaches 1, even with an open end. Window
      // 0.9 to 1.0 reports it, and the following 1.0 to 1.1 does not.
      bool hit = e >= 1.0 ? (from < 1.0 && to >= 1.0) : inside(e);
      if (hit) out.push_back({i, std::min(e, 1.0)});
    }
    return;
  }
  // Tries each event once per pass the window touches. An event at 0.5 s of a 2 s clip sits at
  // 0.25, so a window from 0.8 to 2.1 tests 0.25, 1.25 and 2.25 and reports only 1.25.
  for (double pass = std::floor(from); pass <= std::floor(to); pass += 1.0) {
    for (size_t i = 0; i < events.size(); ++i) {
      double at = pass + events[i].time / length;
      if (inside(at)) out.push_back({i, at});
    }
  }
}

std::shared_ptr<AnimationClip> AnimationClip::FromData(const DataReader& data) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = data.String("name");
  if (clip->name.empty()) data.Fail("name", "must not be empty");
  clip->length = data.Float("length");
  // Written as a negated comparison so that NaN is refused too; CollectEvents divides by this
  // length.
  if (!(clip->length > 0)) data.Fail("length", "must be above 0 seconds");
  clip->loop = data.Bool("loop", false);
  for (const DataReader& t : data.Array("tracks", true)) {
    AnimationTrack track = ReadTrack(t, clip->length);
    if (clip->FindTrack(track.node)) t.Fail("node", "node \"" + track.node + "\" has two tracks in this clip");
    clip->tracks.push_back(std::move(track));
  }
  for (const DataReader& e : data.Array("events", true)) {
    AnimationEventDef ev;
    ev.time = e.Float("time");
    if (ev.time < 0 || ev.time > clip->length) e.Fail("time", "must lie within the clip (0 to " + std::to_string(clip->length) + " s)");
    ev.name = e.String("name");
    if (ev.name.empty()) e.Fail("name", "must not be empty");
    ev.stringParameter = e.String("string", "");
    ev.floatParameter = e.Float("float", 0);
    ev.intParameter = e.Int("int", 0);
    clip->events.push_back(std::move(ev));
  }
  // Events may be listed in any order in the data. Hits refer to events by index, so the list must
  // not be reordered after this.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const AnimationEventDef& a, const AnimationEventDef& b) { return a.time < b.time; });
  return clip;
}

}  // namespace engine
