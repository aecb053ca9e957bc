#pragma once
// Draws a mesh with a material at its object's transform.
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponent.h"

namespace engine {

class MeshRenderer : public RenderComponent<MeshRenderer> {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
      : mesh(std::move(mesh)), sharedMaterial(std::move(material)) {}

  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> sharedMaterial;  // may be shared with other renderers
  bool castShadows = true;
  bool receiveShadows = true;

  // This renderer's own material: copied from the shared one on first use, so recolouring
  // one marker does not recolour every marker made from the same template.
  Material& material();
  Bounds worldBounds() const;

 private:
  std::shared_ptr<Material> owned_;
};

}  // namespace engine
