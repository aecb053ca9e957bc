/*
 * Gives a renderer its own material on demand and its mesh's bounds in world space.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"

namespace engine {

Material& MeshRenderer::material() {
  // Assigning another sharedMaterial makes the two pointers differ, so the next call copies the
  // new one.
  if (!owned_ || owned_ != sharedMaterial) {
    owned_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    sharedMaterial = owned_;
  }
  return *owned_;
}

Bounds MeshRenderer::worldBounds() const {
  if (!mesh) return Bounds();
  return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
