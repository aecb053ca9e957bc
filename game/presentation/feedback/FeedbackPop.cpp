/*
 * Plays the pop each time the object is switched on: scale up, hold, fade while rising, switch
 * off. Position, scale and alpha are reset first, since an earlier run may have been cut short.
 */
#include "game/presentation/feedback/FeedbackPop.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

void FeedbackPop::OnEnable() {
  auto* rect = GetComponent<engine::RectTransform>();
  auto* group = GetComponent<engine::CanvasGroup>();
  if (!group) group = Object().AddComponent<engine::CanvasGroup>();
  if (!rect) return;
  // The rest position is read once. Read again after an interrupted rise, it would move the
  // message higher each time.
  if (!restKnown_) {
    rest_ = rect->anchoredPosition();
    restKnown_ = true;
  }
  sequence_.Kill();
  rect->SetAnchoredPosition(rest_);
  transform().SetLocalScale(engine::Vector3(0.35f));
  group->SetAlpha(1);
  engine::Sequence sequence = engine::Sequence::Create();
  // With the default times the whole run takes 0.22 + 0.55 + 0.35 = 1.12 seconds, as the rise
  // shares the fade's time.
  sequence.Append(engine::Tween::Scale(&transform(), engine::Vector3(1), popTime).SetEase(engine::Ease::OutBack))
      .AppendInterval(holdTime)
      .Append(engine::Tween::Fade(group, 0, fadeTime).SetEase(engine::Ease::InQuad))
      .Join(engine::Tween::AnchorMove(rect, rest_ + engine::Vector2(0, rise), fadeTime).SetEase(engine::Ease::OutQuad))
      .AppendCallback([this] { Object().SetActive(false); });
  sequence.SetTarget(this);
  sequence_ = sequence;
}

void FeedbackPop::OnDisable() { sequence_.Kill(); }
