/*
 * Multiplies a small z turn onto the local rotation each frame: duration 0.5 and a 0.02 s frame
 * give -3.6 degrees.
 */
#include "game/framework/boot/LoadingCircleAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Tarnel {

void LoadingCircleAnimation::Update() {
  engine::Transform& t = Object().transform();
  t.SetLocalRotation(t.localRotation() * engine::EulerDegrees(0, 0, -360.0f * duration * engine::Time::deltaTime()));
}

}  // namespace Tarnel
