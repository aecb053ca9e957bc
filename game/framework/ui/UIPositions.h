#pragma once
// Positions that mean the same for UI objects and plain ones: a UI object's world position is
// its pivot in screen pixels and its local position is its pivot in the parent's rectangle.
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

engine::Vector3 UILocalPosition(engine::SceneObject& object);
void SetUILocalPosition(engine::SceneObject& object, engine::Vector3 position);
engine::Vector3 UIPosition(engine::SceneObject& object);
void SetUIPosition(engine::SceneObject& object, engine::Vector3 position);
