/*
 * Rules out a null, then a destroyed, then an inactive animator before asking for the parameter.
 */
#include "game/framework/ui/AnimatorUtils.h"

#include "engine/anim/Animator.h"

bool AnimatorUtils::HasParameter(const engine::Animator* animator, const std::string& name) {
  if (!animator || animator->destroyed() || !animator->Object().activeInHierarchy()) return false;
  return animator->HasParameter(name);
}
