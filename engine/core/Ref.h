#pragma once
// Generational handles: a Ref turns empty when its target is destroyed instead of dangling.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

struct HandleId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never issued: a default HandleId refers to nothing
  bool operator==(const HandleId&) const = default;
};

class Trackable;

// One process-wide table; main thread only, like everything else in the engine.
class HandleTable {
 public:
  static HandleId Register(Trackable* target);
  static void Release(HandleId id);
  // Inline: every Ref dereference asks, thousands of times a frame.
  static Trackable* Lookup(HandleId id) {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.target : nullptr;
  }
  static size_t LiveCount();

 private:
  struct Slot {
    Trackable* target = nullptr;
    uint32_t generation = 1;
  };
  // Constant-initialised (empty), so handles made during static start-up find it ready; slot 0
  // is never issued.
  static inline std::vector<Slot> slots_;
};

// Base of everything a Ref can point to (scene objects, components, assets with lifetimes).
class Trackable {
 public:
  Trackable() : handle_(HandleTable::Register(this)) {}
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() { HandleTable::Release(handle_); }
  HandleId Handle() const { return handle_; }

 private:
  HandleId handle_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Trackable*>(target)->Handle() : HandleId{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : id_(other.Id()) {}

  T* Get() const {
    Trackable* t = HandleTable::Lookup(id_);
    return t ? static_cast<T*>(t) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Alive() const { return Get() != nullptr; }
  HandleId Id() const { return id_; }
  void Reset() { id_ = {}; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }

 private:
  HandleId id_{};
};

}  // namespace engine
