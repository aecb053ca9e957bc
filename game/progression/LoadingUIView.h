#pragma once
// The loading curtain: closes over the screen when the flow starts a scene load and opens once
// the new scene is in. It also opens the lose-shop view for the loss counter. Lives from the
// title scene to the end of the run; a copy that comes with a later scene destroys itself.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class UIView;
}  // namespace engine

class LoadingUIView : public engine::Component {
 public:
  static constexpr const char* Exit = "exit";
  static inline LoadingUIView* instance = nullptr;

  engine::Ref<engine::UIView> _loadingView;
  engine::Ref<engine::Animator> _redStripe, _yellowStripe, _centralLogo, _background, _rede;
  engine::Ref<engine::UIView> _loseShopView;

  void ShowLoadingView();
  void HideLoadingView();
  void OpenUILose() { OpenUILoseAfter(3.0f); }
  void OpenUILoseAfter(float seconds);
  bool curtainClosed() const { return closed_; }

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  std::array<engine::Animator*, 5> Animators() const;
  void SetExit(bool exit);
  void ShowLoseShop();
  bool duplicate_ = false;
  bool closed_ = false;
};
