/*
 * Makes blended materials and reads or writes their two named colours. The colour to draw is the
 * product of both, so an effect can change the tint and leave the base colour alone.
 */
#include "engine/render/Material.h"

#include "engine/core/Console.h"

namespace engine {

std::shared_ptr<Material> Material::Transparent(Color c, bool lit) {
  auto m = std::make_shared<Material>(c, lit);
  m->blend = BlendMode::Alpha;
  return m;
}

std::shared_ptr<Material> Material::Additive(Color c) {
  auto m = std::make_shared<Material>(c, false);
  m->blend = BlendMode::Additive;
  return m;
}

Color Material::finalColor() const {
  return Color(color.r * tintColor.r, color.g * tintColor.g, color.b * tintColor.b, color.a * tintColor.a);
}

bool Material::SetColor(const std::string& property, Color c) {
  if (property == "_Color") {
    color = c;
    return true;
  }
  if (property == "_TintColor") {
    tintColor = c;
    return true;
  }
  Console::Warning("Material has no colour named '" + property + "'");
  return false;
}

// Unlike SetColor, an unknown name gives no warning here: it reads as the base colour.
Color Material::GetColor(const std::string& property) const {
  if (property == "_TintColor") return tintColor;
  return color;
}

}  // namespace engine
