#pragma once
// A 2D blend of clips placed at points of a plane spanned by two float parameters (walk forward
// and sideways). Weights follow gradient-band interpolation: each clip has full weight at its
// own point and fades out towards its neighbours, so the blend is smooth and exact at samples.
// With no y parameter it is a 1D blend along x.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct BlendChild {
  int clip = -1;
  Vector2 position{0, 0};
};

struct BlendTree2D {
  int xParameter = -1;
  int yParameter = -1;  // -1: 1D along x
  std::vector<BlendChild> children;

  bool empty() const { return children.empty(); }
  // One weight per child, summing to 1.
  void Weights(Vector2 point, std::vector<float>& out) const;
};

}  // namespace engine
