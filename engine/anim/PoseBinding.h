#pragma once
// Ties a controller's tracks to the named nodes under an animator's object, blends the clips of
// the state machine into one pose and writes it. Only channels some clip animates are written,
// so game code may move every other node freely. A channel the playing clips leave alone
// returns to the node's rest pose (its local pose when it was bound).
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorStateMachine.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimatorController;
class SceneObject;

class PoseBinding {
 public:
  // Finds the nodes; logs one warning per node that is not there.
  void Bind(const AnimatorController* controller, SceneObject& root);
  void Clear();

  // The nodes game code reads back. Once named (an empty list: none), Evaluate and Apply with
  // `everyNode` false see to those alone; the rest of the pose is worked out from the same inputs
  // only when asked for (PoseOf, a freeze) or on the next call with `everyNode`. Kept across Bind.
  void SetReadNodes(std::vector<std::string> names);
  bool hasReadList() const { return hasReadList_; }

  void Evaluate(const std::vector<ClipSample>& destination, const std::vector<ClipSample>& source, float destinationWeight,
                bool sourceFrozen, bool everyNode = true);
  void Apply(bool everyNode = true) const;
  // Keeps the pose evaluated last as the still source of an interrupted fade.
  void Freeze() {
    Complete();
    frozen_ = pose_;
    evaluated_ = false;
  }

  size_t nodeCount() const { return nodes_.size(); }
  const NodeSample* PoseOf(const std::string& node);

 private:
  struct Node {
    std::string name;
    Ref<SceneObject> object;
    unsigned channels = 0;
    NodeSample rest;
    mutable int ui = -1;  // whether the node is a UI rectangle; -1 until first written
  };
  void Accumulate(const std::vector<ClipSample>& samples, std::vector<NodeSample>& out, const std::vector<size_t>& which) const;
  bool SamePose(const std::vector<ClipSample>& a, const std::vector<ClipSample>& b) const;
  // Works out the pose of the nodes in `which` from the inputs evaluated last.
  void Compute(const std::vector<size_t>& which);
  // The whole pose for the inputs evaluated last, where only the read nodes had it.
  void Complete();
  void ResolveReadNodes();

  const AnimatorController* controller_ = nullptr;
  std::vector<Node> nodes_;
  std::vector<std::vector<int>> trackOf_;  // [clip][node] -> track index, or -1
  // [clip]: no channel of its tracks holds more than one key, so it gives one pose at any time
  // (an idle state that only holds the layout, looping on).
  std::vector<bool> timeless_;
  std::vector<size_t> every_, read_;  // node indices: all of them; those game code reads
  std::vector<std::string> readNames_;
  bool hasReadList_ = false;
  std::vector<NodeSample> pose_, frozen_;
  mutable std::vector<NodeSample> scratch_;
  mutable std::vector<float> activeWeight_;
  // The inputs of the pose evaluated last: a state held at its end (most of the UI's) asks for
  // the same pose frame after frame, and the same inputs give the same pose.
  bool evaluated_ = false;
  bool complete_ = false;  // pose_ holds every node for those inputs, not only the read ones
  std::vector<ClipSample> lastDestination_, lastSource_;
  float lastWeight_ = 0;
  bool lastFrozen_ = false;
};

}  // namespace engine
