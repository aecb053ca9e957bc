#pragma once
// Everything a PhysicsWorld keeps on the Bullet side. Internal to engine/physics.
#include "engine/physics/bullet/ActorRegistry.h"
#include "engine/physics/bullet/BulletScene.h"
#include "engine/physics/bullet/ContactTracker.h"

namespace engine::phys {

struct Simulation {
  BulletScene scene;
  ActorRegistry registry{scene};
  ContactTracker contacts;
};

}  // namespace engine::phys
