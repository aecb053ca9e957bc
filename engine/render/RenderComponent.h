#pragma once
// Base of the components the renderer draws or drives: they enter the render system's list of
// their kind while enabled, in the order they were enabled.
#include "engine/core/Component.h"
#include "engine/render/RenderSystem.h"

namespace engine {

template <class T>
class RenderComponent : public Component {
 public:
  void OnEnable() override { RenderSystem::Get()->registry<T>().Add(static_cast<T*>(this)); }
  void OnDisable() override {
    if (RenderSystem* rs = RenderSystem::Find()) rs->registry<T>().Remove(static_cast<T*>(this));
  }
  bool WantsUpdate() const override { return false; }
};

}  // namespace engine
