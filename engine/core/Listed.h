#pragma once
// The live components of one type in the order they were attached, found without a search of
// every component: a type deriving from Listed<itself> joins the list when made and leaves it when
// freed (AddComponent attaches what it has just made, so the order of making is the order of
// attaching).
#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

template <class T>
class Listed {
 public:
  // The current engine's ones that are attached and not destroyed: what
  // FindObjectsOfType<T>(true) finds, in the same order.
  static std::vector<T*> Live() {
    std::vector<T*> out;
    if (!Engine::HasCurrent()) return out;
    const Engine* current = &Engine::Current();
    for (Listed* l : All())
      if (T* t = static_cast<T*>(l); l->engine_ == current && t->typeId() != 0 && !t->destroyed()) out.push_back(t);
    return out;
  }

 protected:
  Listed() : engine_(Engine::HasCurrent() ? &Engine::Current() : nullptr) { All().push_back(this); }
  ~Listed() {
    auto& all = All();
    all.erase(std::find(all.begin(), all.end(), this));
  }
  Listed(const Listed&) = delete;

 private:
  static std::vector<Listed*>& All() {
    static std::vector<Listed*> all;
    return all;
  }
  const Engine* engine_;
};

}  // namespace engine
