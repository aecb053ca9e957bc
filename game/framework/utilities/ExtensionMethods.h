#pragma once
// Small shared operations on lists, vectors, texts and transforms, and the routines that move,
// turn or count something over a time.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Transform;
}
namespace CustomGenericText {
class GenericText;
}

namespace Tarnel::Utilities {

class ExtensionMethods {
 public:
  // Fisher-Yates in place. Draws from the engine's generator, so a seed reproduces the order.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    size_t n = list.size();
    while (n > 1) {
      size_t k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n) - 1));
      --n;
      std::swap(list[k], list[n]);
    }
  }
  // A uniformly chosen item, or null for an empty list.
  template <class T>
  static T* GetRandom(std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size()) - 1))];
  }
  template <class T>
  static T* GetLast(std::vector<T>& list) {
    return list.empty() ? nullptr : &list.back();
  }

  static engine::Vector2 ToVector2XZ(engine::Vector3 v) { return {v.x, v.z}; }
  static engine::Vector3 FromPlaneToVector3(engine::Vector2 p) { return {p.x, 0.0f, p.y}; }
  static float DistanceOnPlane(engine::Vector3 a, engine::Vector3 b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
  }
  // Roots of e.x t^2 + e.y t + e.z = 0, the larger-numerator one first; not-a-number roots when
  // the discriminant is negative.
  static engine::Vector2 QuadraticFormula(engine::Vector3 e);
  // Each component clamped to its own range.
  static engine::Vector3 Clamp(engine::Vector3 v, engine::Vector3 min, engine::Vector3 max);
  // Each component uniform over its own closed range.
  static engine::Vector3 RandomVector3(engine::Vector3 min, engine::Vector3 max);
  // True when the text holds a character other than a space.
  static bool HasCharacter(std::string_view text);
  // Destroys every child object of the transform (at the end of the frame).
  static void Clear(engine::Transform& parent);
  // Shows an image and everything drawn below it as available (white) or not (grey). A missing
  // image is logged as an error and nothing changes.
  static void Enable(engine::Image* image);
  static void Disable(engine::Image* image);

  static float SmoothStep01(float x) {
    x = engine::Clamp01(x);
    return x * x * (3.0f - 2.0f * x);
  }

  // Routines; start them on the component they belong to. Each stops early if its target is
  // destroyed. Game time, except LerpTimeScale, which must run while the game is slowed.
  static engine::Routine AnimateValueChange(CustomGenericText::GenericText* text, int oldValue, int newValue,
                                            float duration);
  static engine::Routine SmoothMovement(engine::Transform& transform, engine::Vector3 position, float duration);
  static engine::Routine SmoothRotation(engine::Transform& transform, engine::Quaternion rotation, float duration);
  static engine::Routine LerpTimeScale(float newTimeScale, float realTimeDuration);
};

}  // namespace Tarnel::Utilities
