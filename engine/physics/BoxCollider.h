#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 size() const { return size_; }  // full edge lengths before the object's scale
  void SetSize(Vector3 size);
  ShapeDesc shape() const override;

 private:
  Vector3 size_{1, 1, 1};
};

}  // namespace engine
