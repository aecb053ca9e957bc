#pragma once
// The state machine an Animator runs, read from designer data: parameters, states (a clip or a
// 2D blend tree), and transitions with conditions, exit times and cross-fade durations.
// Shared and immutable once loaded. The file format is described in engine/anim/README.md.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/BlendTree2D.h"

namespace engine {

class DataReader;

enum class ParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

struct AnimatorParameterDef {
  std::string name;
  ParameterType type = ParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

struct TransitionCondition {
  int parameter = -1;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransitionDef {
  int from = -1;  // kAnyState: checked from every state, also during a cross-fade
  int to = -1;
  std::vector<TransitionCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;    // normalised time of the source state
  float duration = 0.1f; // cross-fade, seconds
  float offset = 0;      // normalised start time in the destination
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorStateDef {
  std::string name;
  int clip = -1;  // index into clips, or -1 for a blend tree
  BlendTree2D blendTree;
  float speed = 1;
  int speedParameter = -1;  // float parameter multiplying the speed, or -1
  bool loop = false;
};

class AnimatorController {
 public:
  static constexpr int kAnyState = -2;

  std::string name;
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  std::vector<AnimatorParameterDef> parameters;
  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransitionDef> transitions;  // in priority order
  int defaultState = 0;

  int FindParameter(const std::string& name) const;
  int FindState(const std::string& name) const;
  int FindClip(const std::string& name) const;

  // Reads a controller; clip entries are inline objects or paths of clip files under the
  // assets folder. Throws DataError naming the file and field.
  static std::shared_ptr<const AnimatorController> FromData(const DataReader& data);
  // Loads "animation/NAME.json" once per process and shares it; throws DataError.
  static std::shared_ptr<const AnimatorController> Load(const std::string& relativePath);

 private:
  std::unordered_map<std::string, int> parameterIndex_, stateIndex_, clipIndex_;
};

}  // namespace engine
