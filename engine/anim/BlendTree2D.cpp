/*
 * Turns a point into one normalised weight per child, each child first taking the smallest of its
 * fades towards the others.
 */
#include "engine/anim/BlendTree2D.h"

#include <algorithm>

namespace engine {

void BlendTree2D::Weights(Vector2 point, std::vector<float>& out) const {
  const size_t n = children.size();
  out.assign(n, 0.0f);
  if (n == 0) return;
  float sum = 0;
  for (size_t i = 0; i < n; ++i) {
    Vector2 pi = children[i].position;
    float h = 1.0f;
    for (size_t j = 0; j < n && h > 0; ++j) {
      if (j == i) continue;
      Vector2 edge = children[j].position - pi;
      float len2 = glm::dot(edge, edge);
      if (len2 <= 0) continue;
      // Falls from 1 here to 0 at the other child: with children at x 0 and 2, a point at 0.5
      // gives 0.75 and 0.25.
      h = std::min(h, Clamp01(1.0f - glm::dot(point - pi, edge) / len2));
    }
    out[i] = h;
    sum += h;
  }
  if (sum > 0) {
    for (float& w : out) w /= sum;
    return;
  }
  // Outside every band (only possible with coincident points): the nearest clip plays alone.
  size_t best = 0;
  for (size_t i = 1; i < n; ++i)
    if (glm::length(point - children[i].position) < glm::length(point - children[best].position)) best = i;
  out[best] = 1.0f;
}

}  // namespace engine
