/*
 * Builds a path by putting each parent's name in front on the way up ("/Leaf", "/Child/Leaf",
 * "/Root/Child/Leaf"), and logs an error when a watched object is destroyed.
 */
#include "game/framework/debug/DebugSceneObject.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/log/Logger.h"

std::string DebugSceneObject::SceneObjectPath(const engine::SceneObject& object) {
  std::string path = "/" + object.name();
  for (const engine::Transform* t = object.transform().Parent(); t; t = t->Parent()) path = "/" + t->Object().name() + path;
  return path;
}

void DebugDestroySceneObject::OnDestroy() { Tarnel::Logger::LogError("Objeto: " + Object().name() + " Foi destruido"); }
