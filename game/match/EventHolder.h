#pragma once
// Lets scene data fire a configured list of callbacks.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

class EventHolder : public engine::Component {
 public:
  engine::Event<> _event;
  void RunEvent() {
    if (_event.HasSubscribers()) _event.Invoke();
  }
};
