#pragma once
// A running match pauses by itself when the application loses focus (a call, the home
// button). Once the match has ended the handler removes itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UIView;
}
class PausePanel;

class MinimizeHandler : public engine::Component {
 public:
  engine::Ref<PausePanel> pause;
  engine::Ref<engine::UIView> pauseView;

  void Start() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;
  bool WantsUpdate() const override { return false; }

  void SelfDestroy();

 private:
  void Unsubscribe();
  bool listening_ = false;
};
