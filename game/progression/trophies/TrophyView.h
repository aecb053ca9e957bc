#pragma once
// One trophy in a row of trophies: its picture (locked until won) and, from the second win,
// how many times it was won.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class Trophy;

class TrophyView : public engine::Component {
 public:
  int id = 0;
  engine::Ref<engine::Image> trophyImage;
  engine::Ref<engine::Text> quantity;

  void Setup(const Trophy* trophy, bool forceUnlocked);
  bool WantsUpdate() const override { return false; }
};
