#pragma once
// Subscribes a callable to a static event for as long as it lives.
#include <utility>

#include "engine/core/Delegate.h"

namespace netkick::testing {

template <class... Args>
class Listen {
 public:
  template <class F>
  Listen(engine::Event<Args...>& event, F&& f)
      : event_(event), handler_(engine::Delegate<void(Args...)>::FromCallable(std::forward<F>(f))) {
    event_ += handler_;
  }
  ~Listen() { event_ -= handler_; }
  Listen(const Listen&) = delete;

 private:
  engine::Event<Args...>& event_;
  engine::Delegate<void(Args...)> handler_;
};

}  // namespace netkick::testing
