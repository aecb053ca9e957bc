#pragma once
// Procedural meshes, centred on the origin with y up. Flat shapes (plane, disc, ring) lie in
// the ground plane facing +y.
#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

class Primitives {
 public:
  static std::shared_ptr<Mesh> Box(Vector3 size = Vector3(1));
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 32, int rings = 16);
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
  // Total height, caps included (at least twice the radius).
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
  static std::shared_ptr<Mesh> Plane(float width = 1.0f, float depth = 1.0f, int divisionsX = 1, int divisionsZ = 1);
  static std::shared_ptr<Mesh> Disc(float radius = 0.5f, int segments = 32);
  static std::shared_ptr<Mesh> Ring(float innerRadius = 0.4f, float outerRadius = 0.5f, int segments = 48);
  static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
};

}  // namespace engine
