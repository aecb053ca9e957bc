#pragma once
// A multicast event whose listeners run from the highest priority to the lowest (equal
// priorities in insertion order), and whose listeners die with their owning component.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

template <class... Args>
struct Listener {
  using Action = engine::Delegate<void(Args...)>;

  Listener(Action action_, engine::Component* objectListener_, int32_t priority_)
      : action(std::move(action_)), objectListener(objectListener_), priority(priority_) {}

  Action action;
  engine::Ref<engine::Component> objectListener;
  int32_t priority;
  uint64_t serial = 0;  // identifies this subscription within one trigger
};

template <class... Args>
class Events {
 public:
  using Action = typename Listener<Args...>::Action;

  Events() = default;

  void Insert(const Action& action, engine::Component* owner, int32_t priority) {
    listeners.emplace_back(action, owner, priority);
    listeners.back().serial = ++serial_;
    OrderListeners();
  }

  void Remove(const Action& action) {
    for (auto it = listeners.begin(); it != listeners.end(); ++it)
      if (it->action == action) {
        listeners.erase(it);
        break;
      }
    OrderListeners();
  }

  void RemoveAllInstances(const Action& action) {
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [&](const auto& l) { return l.action == action; }),
                    listeners.end());
    OrderListeners();
  }

  // After any change in the number of listeners the same position is visited again, so a
  // removal never makes the next listener be skipped. Each subscription is called at most once
  // per trigger: without that, a listener that subscribes another one behind itself would be
  // called again, and one that keeps subscribing would never let the trigger end.
  void Trigger(Args... args) {
    size_t count = listeners.size();
    std::vector<uint64_t> called;
    for (size_t i = 0; i < listeners.size(); ++i) {
      Listener<Args...> l = listeners[i];
      if (!l.objectListener || !l.action) {
        // By subscription: a live twin of the same action stays subscribed.
        RemoveSerial(l.serial);
      } else if (std::find(called.begin(), called.end(), l.serial) == called.end()) {
        called.push_back(l.serial);
        l.action(args...);
      }
      if (listeners.size() != count) {
        count = listeners.size();
        OrderListeners();
        if (i == 0) {
          i = static_cast<size_t>(-1);  // wraps to 0 at the loop increment
          continue;
        }
        --i;
      }
    }
  }

  bool HasListeners() const { return !listeners.empty(); }
  size_t Count() const { return listeners.size(); }

  std::vector<Listener<Args...>> listeners;

 private:
  void RemoveSerial(uint64_t serial) {
    for (auto it = listeners.begin(); it != listeners.end(); ++it)
      if (it->serial == serial) {
        listeners.erase(it);
        break;
      }
    OrderListeners();
  }
  void OrderListeners() {
    std::vector<Listener<Args...>> sorted = listeners;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.priority > b.priority; });
    listeners = std::move(sorted);
  }
  uint64_t serial_ = 0;
};
