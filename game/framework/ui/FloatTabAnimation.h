/*
 * RiseTab and DownTab share one tween and one flag; onDownTab is raised when the downward move
 * completes, not when it starts.
 */
#pragma once
// A tab that rises into view and sinks back out.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/ui/Tween.h"

class FloatTabAnimation : public engine::Component {
 public:
  bool WantsUpdate() const override { return false; }
  engine::Vector2 upPosition{0, 0}, downPosition{0, -300};
  float animationTime = 0.3f;
  engine::Event<> onDownTab;

  void RiseTab();
  void DownTab();
  bool isUp() const { return up_; }

 protected:
  virtual void OnDownTab() { onDownTab.Invoke(); }

 private:
  // Tells the direction last asked for, not that the tab has arrived.
  bool up_ = false;
  engine::Tween tween_;
};
