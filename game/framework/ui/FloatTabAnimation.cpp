/*
 * Both moves kill the running tween first, so a reversal midway never leaves two tweens pulling at
 * the anchor.
 */
#include "game/framework/ui/FloatTabAnimation.h"

#include "engine/ui/RectTransform.h"

using namespace engine;

void FloatTabAnimation::RiseTab() {
  Object().SetActive(true);
  // A repeated call still reactivates the object but does not restart the move.
  if (up_) return;
  up_ = true;
  tween_.Kill();
  if (auto* rt = GetComponent<RectTransform>())
    tween_ = Tween::AnchorMove(rt, upPosition, animationTime).SetEase(Ease::InOutCubic);
}

void FloatTabAnimation::DownTab() {
  if (!up_) return;
  up_ = false;
  tween_.Kill();
  if (auto* rt = GetComponent<RectTransform>())
    tween_ = Tween::AnchorMove(rt, downPosition, animationTime).SetEase(Ease::InOutCubic).OnComplete([this] {
      OnDownTab();
    });
}
