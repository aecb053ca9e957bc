#pragma once
// Darkens a set of images by 30 % (opacity too), for locked items.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
}

class DarkenImages : public engine::Component {
 public:
  bool WantsUpdate() const override { return false; }
  std::vector<engine::Image*> sprites;
  void GetMoreDarkImages() { GetMoreDarkImages(sprites); }
  static void GetMoreDarkImages(const std::vector<engine::Image*>& images);
};
