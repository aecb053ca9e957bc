/*
 * Turns a collider description and its object's scale into a Bullet shape, the offset of its
 * centre and an inscribed radius. Sizes use the scale without its sign, and BuildShape raises
 * those that are too small through AtLeastMinimum, which warns once per shape.
 */
#include "engine/physics/bullet/ShapeFactory.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "engine/physics/bullet/BulletConvert.h"

namespace engine::phys {
namespace {

constexpr float kMinExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;

// NaN fails the comparison too and becomes the minimum.
float AtLeastMinimum(float v, const std::string& owner, bool& warned) {
  if (v >= kMinExtent) return v;
  if (!warned) Console::Warning("Collider on " + owner + " is too small for physics; using 0.0001");
  warned = true;
  return kMinExtent;
}

}  // namespace

BuiltShape BuildShape(const ShapeDesc& d, Vector3 scale, const std::string& owner) {
  BuiltShape out;
  const Vector3 s = glm::abs(scale);
  bool warned = false;
  // The signed scale is used here, so mirroring moves the centre across: 1 scaled by -2 gives -2.
  out.centerOffset.setOrigin(ToBt(d.center * scale));
  switch (d.type) {
    case ShapeType::Sphere: {
      float r = AtLeastMinimum(d.radius * std::max({s.x, s.y, s.z}), owner, warned);
      out.shape = std::make_unique<btSphereShape>(r);
      out.inscribedRadius = r;
      break;
    }
    case ShapeType::Box: {
      Vector3 half = d.size * s * 0.5f;
      for (int i = 0; i < 3; ++i) half[i] = AtLeastMinimum(half[i], owner, warned);
      float smallest = std::min({half.x, half.y, half.z});
      // Bullet keeps its margin inside the box: a thin net needs a thinner one.
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // A half extent of 0.02 gets a margin of 0.01.
      box->setMargin(std::min(kDefaultMargin, smallest * 0.5f));
      out.shape = std::move(box);
      out.inscribedRadius = smallest;
      break;
    }
    case ShapeType::Capsule: {
      int axis = std::clamp(d.direction, 0, 2);
      float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      float r = AtLeastMinimum(d.radius * across, owner, warned);
      // Bullet wants the length between the cap centres: height 2 with radius 0.5 gives 1. A
      // height below the diameter gives 0, a sphere.
      float cylinder = std::max(0.0f, d.height * s[axis] - 2 * r);
      if (axis == 0) out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 2) out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      else out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      out.inscribedRadius = r;
      break;
    }
    // A plane takes no size from the description, and its inscribed radius stays 0.
    case ShapeType::Plane:
      out.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
      break;
  }
  return out;
}

}  // namespace engine::phys
