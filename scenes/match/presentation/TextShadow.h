#pragma once
// A dark copy drawn under a label: it follows the label's text, opacity and visibility, so a
// text set in code (a score, a name) keeps its shadow and one switched off loses it. It hears of
// each change from the label (and of changes to its own text from anyone else) instead of
// comparing every frame: a menu holds hundreds of them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Text;
}

namespace netkick::scenes {

class TextShadow : public engine::Component, public engine::GraphicFollower {
 public:
  // In the destructor, not OnDestroy: a shadow that never woke gets no OnDestroy, and the
  // label must not keep it.
  ~TextShadow() override;
  bool WantsUpdate() const override { return false; }
  // The label to copy; the shadow's own text is its object's.
  void Follow(engine::Text* label);
  const engine::Text* source() const { return source_.Get(); }
  float opacity() const { return opacity_; }
  void SetOpacity(float opacity);

  void OnFollowedChanged(engine::Graphic& changed) override;

 private:
  void Sync();
  void Unfollow();
  engine::Ref<engine::Text> source_, own_;
  float opacity_ = 0.45f;
};

}  // namespace netkick::scenes
