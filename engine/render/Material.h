#pragma once
// How a surface looks: a colour times a tint, an optional texture, lit or unlit, opaque or
// blended. Renderers share materials; MeshRenderer::material() gives a renderer its own copy.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };

class Material {
 public:
  Material() = default;
  explicit Material(Color c, bool lit = true) : color(c), lit(lit) {}
  static std::shared_ptr<Material> Lit(Color c) { return std::make_shared<Material>(c, true); }
  static std::shared_ptr<Material> Unlit(Color c) { return std::make_shared<Material>(c, false); }
  static std::shared_ptr<Material> Transparent(Color c, bool lit = false);
  static std::shared_ptr<Material> Additive(Color c);

  Color color{1, 1, 1, 1};
  Color tintColor{1, 1, 1, 1};  // multiplied in; effects recolour through it
  std::shared_ptr<Texture> texture;
  Vector2 textureScale{1, 1};  // tiling
  bool lit = true;
  BlendMode blend = BlendMode::Opaque;
  bool doubleSided = false;
  float specular = 0;      // 0..1 strength of the highlight
  float shininess = 32;    // highlight tightness
  int renderQueue = 0;     // among blended items of equal distance, lower first

  bool transparent() const { return blend != BlendMode::Opaque; }
  void SetTransparent(bool on) { blend = on ? BlendMode::Alpha : BlendMode::Opaque; }
  Color finalColor() const;

  // Named colours as effects address them: "_Color" and "_TintColor". False for other names.
  bool SetColor(const std::string& property, Color c);
  Color GetColor(const std::string& property) const;
};

}  // namespace engine
