#pragma once
// The live values of a controller's parameters. Setting a missing parameter or one of another
// type logs a warning once per name and changes nothing.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

class AnimatorParameters {
 public:
  void Reset(const AnimatorController* controller);

  bool Has(const std::string& name) const;
  bool Has(const std::string& name, ParameterType type) const;
  void SetFloat(const std::string& name, float v);
  void SetInteger(const std::string& name, int v);
  void SetBool(const std::string& name, bool v);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  float GetFloat(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  bool GetBool(const std::string& name) const;  // bools and triggers

  // By index, for the state machine.
  float Float(int i) const { return values_[i].f; }
  int Int(int i) const { return values_[i].i; }
  bool Flag(int i) const { return values_[i].b; }
  void ClearTrigger(int i) { values_[i].b = false; }

  void SetOwnerName(std::string name) { owner_ = std::move(name); }

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  int Resolve(const std::string& name, ParameterType type, bool triggerReadsAsBool = false) const;
  const AnimatorController* controller_ = nullptr;
  std::vector<Value> values_;
  std::string owner_;
  mutable std::set<std::string> warned_;
};

}  // namespace engine
