/*
 * Fires one randomly numbered trigger on the figure's animator at the start; without an animator
 * nothing happens.
 */
#include "game/presentation/feedback/CrowAnimationRandomizer.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"

void CrowAnimationRandomizer::Start() {
  auto* animator = GetComponent<engine::Animator>();
  if (!animator) return;
  animator->SetTrigger(std::to_string(engine::Random::Range(0, kAnimationCount - 1)));
}
