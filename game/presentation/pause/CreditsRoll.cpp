/*
 * Sets the credits to startY and scrolls them evenly to endY in a loop, by default 1800 units in
 * 12 seconds, or 150 a second.
 */
#include "game/presentation/pause/CreditsRoll.h"

#include "engine/ui/RectTransform.h"

void CreditsRoll::Restart() {
  engine::RectTransform* rect = content.Get();
  if (!rect) return;
  // Two live tweens would both move the text.
  tween_.Kill();
  rect->SetAnchoredPosition(engine::Vector2(rect->anchoredPosition().x, startY));
  tween_ = engine::Tween::AnchorMove(rect, engine::Vector2(rect->anchoredPosition().x, endY), duration)
               .SetEase(engine::Ease::Linear)
               .SetTime(engine::TweenTime::Real)
               .SetLoops(-1)
               .SetTarget(this);
}
