#pragma once
// Delegates that compare equal when they call the same method on the same object (or the
// same free function), so a subscriber can remove itself by presenting an equal delegate.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class Signature>
class Delegate;

namespace detail {
template <auto Method>
inline const char kMethodTag = 0;  // one distinct address per bound method
}

template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;

  template <auto Method, class C>
  static Delegate Bind(C* object) {
    Delegate d;
    d.object_ = static_cast<void*>(object);
    d.tag_ = &detail::kMethodTag<Method>;
    d.stub_ = [](const Delegate& self, Args... args) -> R {
      return (static_cast<C*>(self.object_)->*Method)(std::forward<Args>(args)...);
    };
    return d;
  }

  static Delegate FromFunction(R (*fn)(Args...)) {
    Delegate d;
    d.object_ = reinterpret_cast<void*>(fn);
    d.tag_ = nullptr;
    d.stub_ = [](const Delegate& self, Args... args) -> R {
      return reinterpret_cast<R (*)(Args...)>(self.object_)(std::forward<Args>(args)...);
    };
    return d;
  }

  // A lambda or other callable. Copies of the returned delegate compare equal to each other
  // and to nothing else.
  template <class F>
  static Delegate FromCallable(F&& f) {
    Delegate d;
    d.callable_ = std::make_shared<std::function<R(Args...)>>(std::forward<F>(f));
    d.object_ = d.callable_.get();
    d.stub_ = [](const Delegate& self, Args... args) -> R { return (*self.callable_)(std::forward<Args>(args)...); };
    return d;
  }

  R operator()(Args... args) const { return stub_(*this, std::forward<Args>(args)...); }
  explicit operator bool() const { return stub_ != nullptr; }
  bool operator==(const Delegate& o) const {
    return stub_ && o.stub_ && object_ == o.object_ && tag_ == o.tag_ && (tag_ != nullptr || stub_ == o.stub_);
  }
  // The bound object, for owner checks; null for free functions and callables.
  void* Target() const { return tag_ ? object_ : nullptr; }

 private:
  using Stub = R (*)(const Delegate&, Args...);
  void* object_ = nullptr;
  const void* tag_ = nullptr;
  Stub stub_ = nullptr;
  std::shared_ptr<std::function<R(Args...)>> callable_;
};

// One subscription to an event, ended when the token is reset or destroyed: a component that
// keeps its tokens as members unsubscribes with its own end, with no hand-written removal. A
// token outliving its event does nothing.
class Subscription {
 public:
  Subscription() = default;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& o) noexcept { *this = std::move(o); }
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      event_ = o.event_;
      id_ = o.id_;
      remove_ = o.remove_;
      alive_ = std::move(o.alive_);
      o.event_ = nullptr;
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  void Reset() {
    if (event_ && !alive_.expired()) remove_(event_, id_);
    event_ = nullptr;
    alive_.reset();
  }
  bool active() const { return event_ && !alive_.expired(); }

 private:
  template <class... Args>
  friend class Event;
  void* event_ = nullptr;
  unsigned long long id_ = 0;
  void (*remove_)(void*, unsigned long long) = nullptr;
  std::weak_ptr<void> alive_;
};

// Tokens held together, ended together.
class Subscriptions {
 public:
  Subscriptions& operator+=(Subscription&& s) {
    tokens_.push_back(std::move(s));
    return *this;
  }
  void Clear() { tokens_.clear(); }
  size_t size() const { return tokens_.size(); }

 private:
  std::vector<Subscription> tokens_;
};

// A plain multicast event: subscribers run in subscription order. A subscriber removed while
// the event is running is not called afterwards; one added while it runs waits for the next call.
template <class... Args>
class Event {
 public:
  using Handler = Delegate<void(Args...)>;

  void Add(const Handler& h) { entries_.push_back({h, ++nextId_}); }
  // Removes the most recent subscription equal to h.
  bool Remove(const Handler& h) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->handler == h) {
        entries_.erase(std::next(it).base());
        return true;
      }
    }
    return false;
  }
  // Adds h for as long as the returned token lives.
  [[nodiscard]] Subscription Subscribe(const Handler& h) {
    Add(h);
    if (!alive_.p) alive_.p = std::make_shared<char>(0);
    Subscription s;
    s.event_ = this;
    s.id_ = nextId_;
    s.remove_ = [](void* event, unsigned long long id) { static_cast<Event*>(event)->RemoveId(id); };
    s.alive_ = alive_.p;
    return s;
  }
  void Clear() { entries_.clear(); }
  Event& operator+=(const Handler& h) {
    Add(h);
    return *this;
  }
  Event& operator-=(const Handler& h) {
    Remove(h);
    return *this;
  }
  bool HasSubscribers() const { return !entries_.empty(); }
  size_t Count() const { return entries_.size(); }
  bool Contains(const Handler& h) const {
    for (auto& e : entries_)
      if (e.handler == h) return true;
    return false;
  }

  void Invoke(Args... args) {
    if (entries_.empty()) return;
    std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      if (!StillSubscribed(e.id)) continue;
      e.handler(args...);
    }
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Entry {
    Handler handler;
    unsigned long long id;
  };
  void RemoveId(unsigned long long id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->id == id) {
        entries_.erase(it);
        return;
      }
  }
  bool StillSubscribed(unsigned long long id) const {
    for (const Entry& e : entries_)
      if (e.id == id) return true;
    return false;
  }
  std::vector<Entry> entries_;
  unsigned long long nextId_ = 0;
  // Made by the first token, which watches it; a copy or a move of the event starts without
  // one, so a token never reaches an event other than its own.
  struct Alive {
    std::shared_ptr<char> p;
    Alive() = default;
    Alive(const Alive&) {}
    Alive& operator=(const Alive&) { return *this; }
  };
  Alive alive_;
};

}  // namespace engine
