#pragma once
// Safe questions about an animator.
#include <string>

namespace engine {
class Animator;
}

class AnimatorUtils {
 public:
  // False for no animator or one whose object is inactive; else whether it has the parameter.
  static bool HasParameter(const engine::Animator* animator, const std::string& name);
};
