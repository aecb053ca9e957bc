#pragma once
// Base of everything a canvas draws (images, texts). One graphic per object, as with any UI
// toolkit: the object's rectangle is the graphic's rectangle. The tint is a second colour that
// selectables drive for their state looks, so the designer's colour survives a press.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class MeshBuilder;
class RectTransform;

class Graphic : public Component {
 public:
  Graphic();
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnDestroy() override;

  const Color& color() const { return color_; }
  virtual void SetColor(const Color& c) { color_ = c; }
  void SetAlpha(float a) { color_.a = a; }
  const Color& tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }
  Color drawColor() const { return Color(color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a); }

  bool raycastTarget = true;

  RectTransform& rectTransform() const;
  virtual void Populate(MeshBuilder& mb) = 0;
  // Whether a point in the rectangle's local space hits the graphic.
  virtual bool HitsLocal(Vector2 local) const;

 private:
  Color color_{1, 1, 1, 1};
  Color tint_{1, 1, 1, 1};
  RectTransform* rect_ = nullptr;
};

}  // namespace engine
