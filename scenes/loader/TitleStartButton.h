#pragma once
// The title's start button: hands the start to the level flow once, then stays pressed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace netkick::scenes {

class TitleStartButton : public engine::Component {
 public:
  engine::Ref<engine::Button> button;

  void Awake() override;
  void OnDestroy() override;
  void Press();
  bool WantsUpdate() const override { return false; }
};

}  // namespace netkick::scenes
