#pragma once
// A dark copy drawn under a label: it follows the label's text, opacity and visibility, so a
// text set in code (a score, a name) keeps its shadow and one switched off loses it.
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
};

}  // namespace netkick::scenes
