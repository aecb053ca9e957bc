#pragma once
// A named screen or panel that shows and hides with an animation (fade, slide from an edge,
// scale), found by name from anywhere. Views animate on real time by default, so a pause
// panel opens while the game's time is stopped. Hidden views are invisible and let touches
// through; they stay active unless deactivateWhenHidden is set.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/ui/Ease.h"
#include "engine/ui/Tween.h"

namespace engine {

class CanvasGroup;
class RectTransform;

enum class ViewState { Visible, Showing, Hiding, Hidden };
enum class SlideEdge { None, Left, Right, Top, Bottom };

struct ViewAnimation {
  float duration = 0.25f;
  Ease ease = Ease::OutCubic;
  bool fade = true;
  SlideEdge slide = SlideEdge::None;
  bool scale = false;
  float scaleFrom = 0.85f;  // the shown size is 1
};

class UIView : public Component {
 public:
  UIView();
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The registry name; defaults to the object's name.
  const std::string& viewName() const;
  void SetViewName(std::string name);

  ViewAnimation showAnimation;
  ViewAnimation hideAnimation{0.2f, Ease::InCubic};
  TweenTime time = TweenTime::Real;
  bool startHidden = false;
  bool deactivateWhenHidden = false;

  Event<> onShowStarted, onShown, onHideStarted, onHidden;

  void Show(bool instant = false);
  void Hide(bool instant = false);
  void Toggle(bool instant = false);
  ViewState state() const { return state_; }
  bool isVisible() const { return state_ == ViewState::Visible || state_ == ViewState::Showing; }

  // The first live view registered under `name`, or null (logged).
  static UIView* Find(const std::string& name);
  static bool ShowView(const std::string& name, bool instant = false);
  static bool HideView(const std::string& name, bool instant = false);
  static std::vector<UIView*> All();

 private:
  void Prepare();
  Vector2 SlideOffset(SlideEdge edge) const;
  void Animate(const ViewAnimation& a, bool showing);
  void Settle(bool visible);
  void FinishShow();
  void FinishHide();
  std::string name_;
  bool nameSet_ = false;
  bool prepared_ = false;
  bool commanded_ = false;  // Show or Hide was called
  ViewState state_ = ViewState::Visible;
  CanvasGroup* group_ = nullptr;
  RectTransform* rect_ = nullptr;
  Vector2 restPosition_{0, 0};
  Vector3 restScale_{1, 1, 1};
  Tween tween_;
};

}  // namespace engine
