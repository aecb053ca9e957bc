#pragma once
// Base of everything a canvas draws (images, texts). One graphic per object, as with any UI
// toolkit: the object's rectangle is the graphic's rectangle. The tint is a second colour that
// selectables drive for their state looks, so the designer's colour survives a press.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class MeshBuilder;
class RectTransform;
class Graphic;

// Told at once of each change a copy of a graphic follows: its colour, a text's text, and its
// being shown (enabled on an active object) or not. A follower that checked every frame cost
// more than the labels it copied.
class GraphicFollower {
 public:
  virtual void OnFollowedChanged(Graphic& changed) = 0;

 protected:
  ~GraphicFollower() = default;
};

class Graphic : public Component {
 public:
  Graphic();
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  const Color& color() const { return color_; }
  virtual void SetColor(const Color& c) {
    if (c == color_) return;
    color_ = c;
    TellFollowers();
  }
  void SetAlpha(float a) {
    if (a == color_.a) return;
    color_.a = a;
    TellFollowers();
  }
  const Color& tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }
  Color drawColor() const { return Color(color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a); }

  bool raycastTarget = true;

  RectTransform& rectTransform() const;
  virtual void Populate(MeshBuilder& mb) = 0;
  // Whether a point in the rectangle's local space hits the graphic.
  virtual bool HitsLocal(Vector2 local) const;

  void AddFollower(GraphicFollower* f) { followers_.push_back(f); }
  void RemoveFollower(GraphicFollower* f) { std::erase(followers_, f); }

 protected:
  void TellFollowers() {
    // By index: a follower may change this graphic (which tells it again).
    for (size_t i = 0; i < followers_.size(); ++i) followers_[i]->OnFollowedChanged(*this);
  }

 private:
  std::vector<GraphicFollower*> followers_;
  Color color_{1, 1, 1, 1};
  Color tint_{1, 1, 1, 1};
  RectTransform* rect_ = nullptr;
};

}  // namespace engine
