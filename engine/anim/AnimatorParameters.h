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
  void ClearTrigger(int i) { Change(values_[i].b, false, i); }
  // Moves on whenever a parameter that some transition tests takes another value.
  unsigned long long version() const { return version_; }

  void SetOwnerName(std::string name) { owner_ = std::move(name); }

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  int Resolve(const std::string& name, ParameterType type, bool triggerReadsAsBool = false) const;
  template <class T>
  void Change(T& value, T v, int i) {
    if (value != v && tested_[static_cast<size_t>(i)]) ++version_;
    value = v;
  }
  const AnimatorController* controller_ = nullptr;
  std::vector<Value> values_;
  std::vector<bool> tested_;  // [parameter]: some transition's condition reads it
  unsigned long long version_ = 0;
  std::string owner_;
  mutable std::set<std::string> warned_;
};

}  // namespace engine
