#pragma once
// A dark copy drawn under a label: it follows the label's text, opacity and visibility, so a
// text set in code (a score, a name) keeps its shadow and one switched off loses it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace netkick::scenes {

class TextShadow : public engine::Component {
 public:
  engine::Ref<engine::Text> source;
  float opacity = 0.45f;
  void LateUpdate() override;

 private:
  engine::Ref<engine::Text> own_;  // found once: every shadow asks every frame
  // The texts' stamps when they were last made the same.
  uint64_t sourceStamp_ = 0, ownStamp_ = 0;
};

}  // namespace netkick::scenes
