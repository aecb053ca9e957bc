/*
 * Stores one value per controller parameter, at the same index as its definition. Access by name
 * goes through Resolve, which checks the type, and writes go through Change, which moves the
 * version on when a tested parameter really changes. The state machine compares that version to
 * skip conditions it has already found false. Reset must run before values can be set, and the
 * controller must outlive its use here because only a raw pointer is kept.
 */
#include "engine/anim/AnimatorParameters.h"

#include "engine/core/Console.h"

namespace engine {
namespace {
const char* TypeName(ParameterType t) {
  switch (t) {
    case ParameterType::Float: return "float";
    case ParameterType::Int: return "int";
    case ParameterType::Bool: return "bool";
    case ParameterType::Trigger: return "trigger";
  }
  return "?";
}
}  // namespace

// Puts every parameter back to its default. The version moves on even for a null controller, so no
// earlier test result can be taken as current.
void AnimatorParameters::Reset(const AnimatorController* controller) {
  controller_ = controller;
  values_.clear();
  tested_.clear();
  ++version_;
  if (!controller) return;
  for (const auto& p : controller->parameters) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  tested_.assign(values_.size(), false);
  // Marks the parameters that conditions read. One that only drives a speed or a blend stays
  // unmarked, so changing it each frame does not force the transitions to be tested again.
  for (const AnimatorTransitionDef& t : controller->transitions)
    for (const TransitionCondition& c : t.conditions)
      if (c.parameter >= 0 && static_cast<size_t>(c.parameter) < tested_.size()) tested_[static_cast<size_t>(c.parameter)] = true;
}

// Asks without logging, unlike the getters and setters.
bool AnimatorParameters::Has(const std::string& name) const { return controller_ && controller_->FindParameter(name) >= 0; }

bool AnimatorParameters::Has(const std::string& name, ParameterType type) const {
  int i = controller_ ? controller_->FindParameter(name) : -1;
  return i >= 0 && controller_->parameters[i].type == type;
}

int AnimatorParameters::Resolve(const std::string& name, ParameterType type, bool triggerReadsAsBool) const {
  int i = controller_ ? controller_->FindParameter(name) : -1;
  bool fits = i >= 0 && (controller_->parameters[i].type == type ||
                         // Bools and triggers read alike.
                         (triggerReadsAsBool && type == ParameterType::Bool && controller_->parameters[i].type == ParameterType::Trigger));
  if (fits) return i;
  // insert reports true only the first time, so a bad name used every frame logs one line. Reset
  // does not clear the set, so the name stays quiet afterwards.
  if (warned_.insert(name).second) {
    std::string where = "Animator on '" + owner_ + "'";
    if (i < 0)
      Console::Warning(where + ": parameter '" + name + "' does not exist");
    else
      Console::Warning(where + ": parameter '" + name + "' is a " + TypeName(controller_->parameters[i].type) + ", not a " +
                       TypeName(type));
  }
  return -1;
}

void AnimatorParameters::SetFloat(const std::string& name, float v) {
  if (int i = Resolve(name, ParameterType::Float); i >= 0) Change(values_[i].f, v, i);
}
void AnimatorParameters::SetInteger(const std::string& name, int v) {
  if (int i = Resolve(name, ParameterType::Int); i >= 0) Change(values_[i].i, v, i);
}
void AnimatorParameters::SetBool(const std::string& name, bool v) {
  if (int i = Resolve(name, ParameterType::Bool); i >= 0) Change(values_[i].b, v, i);
}
void AnimatorParameters::SetTrigger(const std::string& name) {
  // The flag stays up until a transition that tests it is taken or ResetTrigger lowers it. Raising
  // it twice before then counts once.
  if (int i = Resolve(name, ParameterType::Trigger); i >= 0) Change(values_[i].b, true, i);
}
void AnimatorParameters::ResetTrigger(const std::string& name) {
  if (int i = Resolve(name, ParameterType::Trigger); i >= 0) Change(values_[i].b, false, i);
}
float AnimatorParameters::GetFloat(const std::string& name) const {
  int i = Resolve(name, ParameterType::Float);
  // A parameter that does not resolve reads as 0.
  return i >= 0 ? values_[i].f : 0.0f;
}
int AnimatorParameters::GetInteger(const std::string& name) const {
  int i = Resolve(name, ParameterType::Int);
  return i >= 0 ? values_[i].i : 0;
}
bool AnimatorParameters::GetBool(const std::string& name) const {
  // Only this read accepts a trigger as a bool; SetBool on a trigger is refused with a warning.
  int i = Resolve(name, ParameterType::Bool, true);
  return i >= 0 && values_[i].b;
}

}  // namespace engine
