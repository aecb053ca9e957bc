/*
 * Turns a controller's designer data into index-linked tables that the state machine can walk
 * without looking up names. FromData reads clips and parameters first, then states, then
 * transitions, because states name clips and parameters while transitions name states and
 * parameters, and each name becomes a vector index as it is read. The three private index maps
 * grow alongside their vectors, serving both the duplicate checks and the later Find calls. Bad
 * data is reported through the reader's Fail at the entry that holds it. Load puts a cache by path
 * in front of this, so animators with the same file share one controller.
 */
#include "engine/anim/AnimatorController.h"

#include <map>

#include "engine/data/DataReader.h"

namespace engine {
namespace {

// Reserved as a transition source, so no state may take this name; otherwise a "from" entry could
// mean either.
const char* kAnyStateName = "AnyState";

const std::map<std::string, ParameterType> kParameterTypes = {
    {"float", ParameterType::Float}, {"int", ParameterType::Int}, {"bool", ParameterType::Bool}, {"trigger", ParameterType::Trigger}};

const std::map<std::string, ConditionMode> kConditionModes = {
    {"if", ConditionMode::If},           {"ifNot", ConditionMode::IfNot},   {"greater", ConditionMode::Greater},
    {"less", ConditionMode::Less},       {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual}};

// Holds reads the bool value for if and ifNot and a number for the other modes. A bool tested with
// "greater" would compare an int that SetBool does not write, so such pairs are refused at load
// time.
bool ModeFits(ParameterType type, ConditionMode mode) {
  switch (type) {
    case ParameterType::Trigger: return mode == ConditionMode::If;
    case ParameterType::Bool: return mode == ConditionMode::If || mode == ConditionMode::IfNot;
    case ParameterType::Float: return mode == ConditionMode::Greater || mode == ConditionMode::Less;
    case ParameterType::Int:
      return mode == ConditionMode::Greater || mode == ConditionMode::Less || mode == ConditionMode::Equals ||
             mode == ConditionMode::NotEqual;
  }
  return false;
}

// Gives -1 for an unknown name, which callers test as a negative index.
template <class Index>
int Lookup(const Index& index, const std::string& name) {
  auto it = index.find(name);
  return it == index.end() ? -1 : it->second;
}

}  // namespace

int AnimatorController::FindParameter(const std::string& n) const { return Lookup(parameterIndex_, n); }
int AnimatorController::FindState(const std::string& n) const { return Lookup(stateIndex_, n); }
int AnimatorController::FindClip(const std::string& n) const { return Lookup(clipIndex_, n); }

std::shared_ptr<const AnimatorController> AnimatorController::FromData(const DataReader& data) {
  auto c = std::make_shared<AnimatorController>();
  // A controller without a name goes by its file.
  c->name = data.String("name", data.file());

  // Clips: inline objects, or paths of clip files.
  for (const DataReader& entry : data.Array("clips")) {
    std::shared_ptr<AnimationClip> clip;
    if (entry.json().is_string())
      clip = AnimationClip::FromData(DataReader::Load(entry.json().get<std::string>()));
    else
      clip = AnimationClip::FromData(entry);
    // The name comes from inside the clip, so two different paths can still collide here.
    if (c->clipIndex_.count(clip->name)) data.Fail("clips", "two clips are named \"" + clip->name + "\"");
    // The size before push_back is the index the clip is about to get: 0 for the first. The name
    // must be read before the move empties the pointer.
    c->clipIndex_[clip->name] = static_cast<int>(c->clips.size());
    c->clips.push_back(std::move(clip));
  }

  for (const DataReader& p : data.Array("parameters", true)) {
    AnimatorParameterDef def;
    def.name = p.String("name");
    def.type = p.Enum("type", kParameterTypes);
    // Only the default that matches the type is read. A trigger has none and starts unset.
    if (def.type == ParameterType::Float) def.defaultFloat = p.Float("default", 0);
    if (def.type == ParameterType::Int) def.defaultInt = p.Int("default", 0);
    if (def.type == ParameterType::Bool) def.defaultBool = p.Bool("default", false);
    if (c->parameterIndex_.count(def.name)) p.Fail("name", "parameter \"" + def.name + "\" is declared twice");
    c->parameterIndex_[def.name] = static_cast<int>(c->parameters.size());
    c->parameters.push_back(std::move(def));
  }

  // Resolves a key to a float parameter's index. Speeds and blend positions are read through
  // Float(i), which would give an unrelated field for another type.
  auto floatParameter = [&](const DataReader& r, const std::string& key) {
    std::string n = r.String(key);
    int i = c->FindParameter(n);
    if (i < 0 || c->parameters[i].type != ParameterType::Float) r.Fail(key, "\"" + n + "\" is not a float parameter");
    return i;
  };
  auto clipNamed = [&](const DataReader& r, const std::string& key) {
    std::string n = r.String(key);
    int i = c->FindClip(n);
    if (i < 0) r.Fail(key, "no clip named \"" + n + "\"");
    return i;
  };

  for (const DataReader& s : data.Array("states")) {
    AnimatorStateDef st;
    st.name = s.String("name");
    if (st.name.empty() || st.name == kAnyStateName) s.Fail("name", "a state needs a name other than \"AnyState\"");
    if (c->stateIndex_.count(st.name)) s.Fail("name", "state \"" + st.name + "\" is declared twice");
    st.speed = s.Float("speed", 1);
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(st.speed >= 0)) s.Fail("speed", "must be 0 or more");
    if (s.Has("speedParameter")) st.speedParameter = floatParameter(s, "speedParameter");
    // Equal answers mean both keys or neither, and both cases are errors.
    if (s.Has("clip") == s.Has("blendTree")) s.Fail("clip", "a state plays either a clip or a blendTree");
    if (s.Has("clip")) {
      st.clip = clipNamed(s, "clip");
      // A clip state takes its looping from the clip, while a blend tree carries its own flag,
      // true by default.
      st.loop = c->clips[st.clip]->loop;
    } else {
      DataReader tree = s.Object("blendTree");
      st.blendTree.xParameter = floatParameter(tree, "x");
      if (tree.Has("y")) st.blendTree.yParameter = floatParameter(tree, "y");
      st.loop = tree.Bool("loop", true);
      for (const DataReader& child : tree.Array("children")) {
        BlendChild bc;
        bc.clip = clipNamed(child, "clip");
        std::vector<float> at = child.Floats("position");
        // The tree's axes decide the length: [0.5] fits a tree with x alone, [0.5, 1] one with x
        // and y. Without a y axis the position's y is 0, the same value BlendWeights uses for the
        // sample point.
        if (at.size() != (st.blendTree.yParameter >= 0 ? 2u : 1u))
          child.Fail("position", st.blendTree.yParameter >= 0 ? "expected [x, y]" : "expected [x]");
        bc.position = Vector2(at[0], at.size() > 1 ? at[1] : 0.0f);
        st.blendTree.children.push_back(bc);
      }
      if (st.blendTree.empty()) tree.Fail("children", "a blend tree needs at least one clip");
    }
    c->stateIndex_[st.name] = static_cast<int>(c->states.size());
    c->states.push_back(std::move(st));
  }
  if (c->states.empty()) data.Fail("states", "a controller needs at least one state");

  // The first declared state is the default unless the data names another.
  c->defaultState = 0;
  if (data.Has("defaultState")) {
    c->defaultState = c->FindState(data.String("defaultState"));
    if (c->defaultState < 0) data.Fail("defaultState", "no state named \"" + data.String("defaultState") + "\"");
  }

  for (const DataReader& t : data.Array("transitions", true)) {
    AnimatorTransitionDef tr;
    std::string from = t.String("from");
    // An unknown name gives -1 and AnyState gives -2, so the check below rejects only the unknown
    // name.
    tr.from = from == kAnyStateName ? kAnyState : c->FindState(from);
    if (tr.from == -1) t.Fail("from", "no state named \"" + from + "\"");
    tr.to = c->FindState(t.String("to"));
    if (tr.to < 0) t.Fail("to", "no state named \"" + t.String("to") + "\"");
    // The key's presence decides, not its value: an exitTime of 0 still makes this a timed
    // transition.
    tr.hasExitTime = t.Has("exitTime");
    tr.exitTime = t.Float("exitTime", 1);
    if (!(tr.exitTime >= 0)) t.Fail("exitTime", "must be 0 or more");
    tr.duration = t.Float("duration", 0.1f);
    if (!(tr.duration >= 0)) t.Fail("duration", "must be 0 or more seconds");
    tr.offset = t.Float("offset", 0);
    if (tr.offset < 0 || tr.offset > 1) t.Fail("offset", "must lie within 0 to 1");
    tr.canTransitionToSelf = t.Bool("canTransitionToSelf", false);
    for (const DataReader& cond : t.Array("conditions", true)) {
      TransitionCondition tc;
      std::string pn = cond.String("parameter");
      tc.parameter = c->FindParameter(pn);
      if (tc.parameter < 0) cond.Fail("parameter", "no parameter named \"" + pn + "\"");
      tc.mode = cond.Enum("mode", kConditionModes);
      if (!ModeFits(c->parameters[tc.parameter].type, tc.mode))
        cond.Fail("mode", "does not suit the type of parameter \"" + pn + "\"");
      // Used by the numeric modes only; if and ifNot ignore it.
      tc.threshold = cond.Float("value", 0);
      tr.conditions.push_back(tc);
    }
    // The state machine tests any-state transitions on their conditions alone, so an exit time
    // here would be silently ignored.
    if (tr.from == kAnyState && tr.hasExitTime) t.Fail("exitTime", "a transition from AnyState cannot wait for an exit time");
    if (!tr.hasExitTime && tr.conditions.empty())
      t.Fail("conditions", "a transition needs conditions or an exit time, or it would fire every frame");
    c->transitions.push_back(std::move(tr));
  }
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& relativePath) {
  // Holds a reference to every loaded controller until the process ends, so later edits to a file
  // are not picked up.
  static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
  auto it = cache.find(relativePath);
  if (it != cache.end()) return it->second;
  // A load that throws leaves no cache entry, so the next call tries again.
  auto controller = FromData(DataReader::Load(relativePath));
  cache[relativePath] = controller;
  return controller;
}

}  // namespace engine
