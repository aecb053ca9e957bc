#pragma once
// A data asset carrying one parameterless event: whoever holds the same asset hears the same
// event. The tutorial's step lists hold these, and the lessons listen to them.
#include <string>

#include "engine/core/Delegate.h"

namespace Tarnel::Utilities {

class ActionSO {
 public:
  using Action = engine::Delegate<void()>;

  explicit ActionSO(std::string name = "ActionSO") : name_(std::move(name)) {}

  void Subscribe(Action action) {
    if (!OnAction.Contains(action)) OnAction += action;
  }
  void Unsubscribe(Action action) { OnAction -= action; }
  void InvokeAction() {
    if (OnAction.HasSubscribers()) OnAction.Invoke();
  }
  const std::string& name() const { return name_; }
  std::string ToString() const { return name_ + " (Tarnel.Utilities.ActionSO)"; }

  engine::Event<> OnAction;

 private:
  std::string name_;
};

}  // namespace Tarnel::Utilities
