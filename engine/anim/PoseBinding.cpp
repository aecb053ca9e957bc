/*
 * Maps the tracks of a controller's clips onto a list of nodes, mixes the playing clips into one
 * local pose per node and writes it to the transforms. Bind comes first, since it fixes the node
 * indices that the track table, the rest poses and the pose arrays share. Evaluate stores its
 * inputs and computes either every node or the read ones; PoseOf and Freeze later fill in the
 * remainder from those stored inputs. Apply computes no pose itself, it writes what the pose array
 * holds.
 */
#include "engine/anim/PoseBinding.h"

#include <cstring>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// t is b's share. Being active cannot be blended, so it switches to b's value at the halfway
// point, 0.5 included.
NodeSample Blend(const NodeSample& a, const NodeSample& b, float t) {
  NodeSample out;
  out.position = a.position + (b.position - a.position) * t;
  out.rotation = glm::slerp(a.rotation, b.rotation, t);
  out.scale = a.scale + (b.scale - a.scale) * t;
  out.active = t >= 0.5f ? b.active : a.active;
  return out;
}

// Compares bytes, so 0 and -0 count as different; in Apply such a mismatch costs only a repeated
// write.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// Samples are compared pairwise, so their order counts. A clip with at most one key per channel
// may differ in time: at 0.2 s and at 0.7 s it still counts as the same pose.
bool PoseBinding::SamePose(const std::vector<ClipSample>& a, const std::vector<ClipSample>& b) const {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].clip != b[i].clip || a[i].weight != b[i].weight ||
        (a[i].time != b[i].time && !timeless_[static_cast<size_t>(a[i].clip)]))
      return false;
  return true;
}

// The inputs evaluated last stay behind, but with evaluated_ false they are neither compared nor
// completed.
void PoseBinding::Clear() {
  controller_ = nullptr;
  nodes_.clear();
  trackOf_.clear();
  timeless_.clear();
  every_.clear();
  read_.clear();
  pose_.clear();
  frozen_.clear();
  evaluated_ = complete_ = false;
}

void PoseBinding::SetReadNodes(std::vector<std::string> names) {
  readNames_ = std::move(names);
  hasReadList_ = true;
  ResolveReadNodes();
}

// Names that match no bound node are passed over silently. Bind calls this again at its end, so
// the names may be set before or after binding.
void PoseBinding::ResolveReadNodes() {
  read_.clear();
  for (size_t i = 0; i < nodes_.size(); ++i)
    for (const std::string& name : readNames_)
      if (nodes_[i].name == name) read_.push_back(i);
}

void PoseBinding::Bind(const AnimatorController* controller, SceneObject& root) {
  Clear();
  controller_ = controller;
  if (!controller) return;
  // Gives a name's index, adding the node on first sight. A node that was not found still gets an
  // entry, which keeps the indices aligned and the warning single; Apply skips it for want of an
  // object.
  auto nodeIndex = [&](const std::string& name) {
    for (size_t i = 0; i < nodes_.size(); ++i)
      if (nodes_[i].name == name) return static_cast<int>(i);
    Node n;
    n.name = name;
    SceneObject* found = root.name() == name ? &root : root.FindChild(name);
    if (found) {
      // The rest pose is whatever the node holds at this moment, so binding again after a pose was
      // applied takes that pose as the new rest.
      const Transform& t = found->transform();
      n.object = Ref<SceneObject>(found);
      n.rest.position = t.localPosition();
      n.rest.rotation = t.localRotation();
      n.rest.scale = t.localScale();
      n.rest.active = found->activeSelf();
    } else {
      Console::Warning("Animator on '" + root.name() + "': controller '" + controller->name + "' animates node '" + name +
                       "', which is not under it");
    }
    nodes_.push_back(std::move(n));
    return static_cast<int>(nodes_.size() - 1);
  };
  trackOf_.resize(controller->clips.size());
  timeless_.assign(controller->clips.size(), true);
  for (size_t c = 0; c < controller->clips.size(); ++c) {
    const AnimationClip& clip = *controller->clips[c];
    for (const AnimationTrack& t : clip.tracks)
      if (t.position.size() > 1 || t.rotation.size() > 1 || t.scale.size() > 1 || t.active.size() > 1) timeless_[c] = false;
    for (size_t t = 0; t < clip.tracks.size(); ++t) {
      int n = nodeIndex(clip.tracks[t].node);
      nodes_[n].channels |= clip.tracks[t].channels();
      // The node list still grows while clips are read, so this row is widened as needed, and the
      // rows of all clips are filled out with -1 after the loop.
      if (trackOf_[c].size() < nodes_.size()) trackOf_[c].resize(nodes_.size(), -1);
      trackOf_[c][n] = static_cast<int>(t);
    }
  }
  for (auto& v : trackOf_) v.resize(nodes_.size(), -1);
  pose_.resize(nodes_.size());
  // Starting at rest means that an Apply or PoseOf before the first Evaluate gives the rest pose.
  for (size_t i = 0; i < nodes_.size(); ++i) pose_[i] = nodes_[i].rest;
  frozen_ = pose_;
  evaluated_ = false;
  for (size_t i = 0; i < nodes_.size(); ++i) every_.push_back(i);
  ResolveReadNodes();
}

// Weighted average of the samples for the nodes in `which`; other entries of `out` are not
// refreshed. A node without a track in some clip counts there as its rest pose at that clip's full
// weight: with rest x 0, a clip of weight 0.75 holding x 4 and a trackless one of 0.25, x comes to
// 3.
void PoseBinding::Accumulate(const std::vector<ClipSample>& samples, std::vector<NodeSample>& out,
                             const std::vector<size_t>& which) const {
  const size_t n = nodes_.size();
  out.resize(n);
  if (samples.size() == 1) {
    // One clip, the usual case: the same sums in one pass, without the hemisphere test (the
    // first rotation added to a zero sum always keeps its sign).
    const ClipSample& s = samples.front();
    const AnimationClip& clip = *controller_->clips[s.clip];
    const std::vector<int>& tracks = trackOf_[s.clip];
    const float total = 0.0f + s.weight;
    for (size_t i : which) {
      NodeSample v = nodes_[i].rest;
      if (tracks[i] >= 0) clip.tracks[tracks[i]].Sample(s.time, v);
      if (total <= 0) {
        out[i] = nodes_[i].rest;
        continue;
      }
      // Adding to zero matches the loop below even for a negative zero, which becomes plain zero
      // in both; SameBits would tell the two apart.
      out[i].position = (Vector3(0) + v.position * s.weight) / total;
      out[i].scale = (Vector3(0) + v.scale * s.weight) / total;
      const Quaternion sum = Quaternion(0, 0, 0, 0) + v.rotation * s.weight;
      const float len = glm::length(sum);
      out[i].rotation = len > 1e-6f ? sum / len : nodes_[i].rest.rotation;
      out[i].active = s.weight > -1.0f ? v.active : true;
    }
    return;
  }
  activeWeight_.resize(n);
  for (size_t i : which) {
    out[i] = NodeSample{};
    out[i].position = Vector3(0);
    out[i].scale = Vector3(0);
    out[i].rotation = Quaternion(0, 0, 0, 0);
    // Below zero, so the first sample sets the active flag even at weight 0. After that only a
    // strictly heavier clip replaces it, and a tie keeps the earlier one.
    activeWeight_[i] = -1.0f;
  }
  for (const ClipSample& s : samples) {
    const AnimationClip& clip = *controller_->clips[s.clip];
    const std::vector<int>& tracks = trackOf_[s.clip];
    for (size_t i : which) {
      NodeSample v = nodes_[i].rest;
      if (tracks[i] >= 0) clip.tracks[tracks[i]].Sample(s.time, v);
      out[i].position += v.position * s.weight;
      out[i].scale += v.scale * s.weight;
      // Sum rotations in one hemisphere, then normalise: a fine blend for nearby poses.
      Quaternion q = glm::dot(out[i].rotation, v.rotation) < 0 ? -v.rotation : v.rotation;
      out[i].rotation = out[i].rotation + q * s.weight;
      if (s.weight > activeWeight_[i]) {
        activeWeight_[i] = s.weight;
        out[i].active = v.active;
      }
    }
  }
  float total = 0;
  for (const ClipSample& s : samples) total += s.weight;
  for (size_t i : which) {
    if (total <= 0) {
      out[i] = nodes_[i].rest;
      continue;
    }
    out[i].position /= total;
    out[i].scale /= total;
    // A sum too short to normalise, as when the total weight is tiny, gives way to the rest
    // rotation instead of a division by nearly nothing.
    float len = glm::length(out[i].rotation);
    out[i].rotation = len > 1e-6f ? out[i].rotation / len : nodes_[i].rest.rotation;
  }
}

// pose_ first takes the destination alone, then a running fade blends the source into it in place.
// A frozen source may be read for any node, which is why Freeze completes the pose before copying
// it.
void PoseBinding::Compute(const std::vector<size_t>& which) {
  Accumulate(lastDestination_, pose_, which);
  if (lastWeight_ >= 1.0f) return;
  if (lastFrozen_) {
    for (size_t i : which) pose_[i] = Blend(frozen_[i], pose_[i], lastWeight_);
    return;
  }
  Accumulate(lastSource_, scratch_, which);
  for (size_t i : which) pose_[i] = Blend(scratch_[i], pose_[i], lastWeight_);
}

// Starts over for the read nodes too. Accumulate rewrites their entries first, so the fade is not
// blended in twice.
void PoseBinding::Complete() {
  if (!evaluated_ || complete_) return;
  Compute(every_);
  complete_ = true;
}

void PoseBinding::Evaluate(const std::vector<ClipSample>& destination, const std::vector<ClipSample>& source,
                           float destinationWeight, bool sourceFrozen, bool everyNode) {
  if (!controller_) return;
  everyNode = everyNode || !hasReadList_;
  // Equal inputs are not enough after a Freeze, as the frozen pose itself has changed; Freeze
  // clears evaluated_ to force a fresh computation.
  if (evaluated_ && destinationWeight == lastWeight_ && sourceFrozen == lastFrozen_ && SamePose(destination, lastDestination_) &&
      SamePose(source, lastSource_)) {
    if (everyNode) Complete();
    return;
  }
  evaluated_ = true;
  complete_ = everyNode;
  lastDestination_ = destination;
  lastSource_ = source;
  lastWeight_ = destinationWeight;
  lastFrozen_ = sourceFrozen;
  Compute(everyNode ? every_ : read_);
}

// With a read list, `everyNode` should match the Evaluate before it: after a partial one, the
// other entries may still hold an earlier pose.
void PoseBinding::Apply(bool everyNode) const {
  for (size_t i : everyNode || !hasReadList_ ? every_ : read_) {
    const Node& node = nodes_[i];
    SceneObject* o = node.object.Get();
    if (!o) continue;
    const NodeSample& p = pose_[i];
    unsigned ch = node.channels;
    Transform& t = o->transform();
    // A UI node (no physics follows it) is left alone where it already holds the value: writing
    // it again would only make its rectangle and every one below it lay out again. Other nodes
    // are always written, as bodies that follow a transform take a write as a placement.
    if (node.ui < 0) node.ui = RectTransform::Of(*o) ? 1 : 0;
    const bool ui = node.ui > 0;
    if ((ch & kChannelPosition) && !(ui && SameBits(t.localPosition(), p.position))) t.SetLocalPosition(p.position);
    if ((ch & kChannelRotation) && !(ui && SameBits(t.localRotation(), glm::normalize(p.rotation))))
      t.SetLocalRotation(p.rotation);
    if ((ch & kChannelScale) && !(ui && SameBits(t.localScale(), p.scale))) t.SetLocalScale(p.scale);
    if ((ch & kChannelActive) && o->activeSelf() != p.active) o->SetActive(p.active);
  }
}

// Null when no track names the node. The pointer leads into pose_, so a later Evaluate can change
// what it shows, and Bind or Clear ends its use.
const NodeSample* PoseBinding::PoseOf(const std::string& node) {
  Complete();
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].name == node) return &pose_[i];
  return nullptr;
}

}  // namespace engine
