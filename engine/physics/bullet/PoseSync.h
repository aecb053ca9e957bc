#pragma once
// Poses between the scene's Transforms and Bullet, before and after each step.
#include "engine/physics/bullet/ActorRegistry.h"

namespace engine::phys {

class PoseSync {
 public:
  // Scene -> Bullet. Static colliders and kinematic bodies follow their Transforms; a dynamic
  // body whose Transform game code changed is placed there; pending moves are taken; triggers
  // follow their bodies. Runs before every step and every query.
  static void FromScene(ActorRegistry& registry);
  // Just before a step: the poses to interpolate from, the velocities contacts report.
  static void BeforeStep(ActorRegistry& registry, float dt);
  // Bullet -> scene: dynamic bodies (and kinematic ones moved by call) write their Transforms.
  static void AfterStep(ActorRegistry& registry);
  // Interpolated bodies' Transforms between the last two steps, alpha in [0, 1].
  static void Interpolate(ActorRegistry& registry, float alpha);
};

}  // namespace engine::phys
