#pragma once
// A coloured rectangle or sprite: simple, 9-sliced (panels that stretch without blurring their
// rounded corners) or filled (bars and radial timers).
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where filling starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
  // Radial360 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  bool fillCenter = true;
  float pixelsPerUnitMultiplier = 1;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f) { fillAmount_ = Clamp01(f); }

  void Populate(MeshBuilder& mb) override;

  // The drawn rectangle in local space (after preserve aspect).
  Rect DrawRect() const;

 private:
  void PopulateSliced(MeshBuilder& mb, const Rect& r, const Color& c);
  void PopulateFilled(MeshBuilder& mb, const Rect& r, const Color& c);
  void PopulateRadial(MeshBuilder& mb, const Rect& r, const Color& c);
  Vector2 UVAt(const Rect& r, Vector2 local) const;
  float fillAmount_ = 1;
};

}  // namespace engine
