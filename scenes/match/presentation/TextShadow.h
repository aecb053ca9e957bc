#pragma once
// A dark copy drawn under a label: it follows the label's text and its opacity, so a text set
// in code (a score, a name) keeps its shadow.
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
};

}  // namespace netkick::scenes
