/*
 * Loops a hand stroke and reports its start and end to the lessons object. Update runs one clock:
 * entering the stroke part switches the line on and starts the swipe, leaving it clears both and
 * returns the hand. OnEnable rewinds to a fresh stroke.
 */
#include "game/tutorial/GameplayTutorialHelper.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/GameplayTutorial.h"

void GameplayTutorialHelper::StartSwipe() {
  if (!line) return;
  if (GameplayTutorial* t = _gamePlayTutorial.Get()) t->StartSwipe();
}

void GameplayTutorialHelper::ClearSwipe() {
  if (!line) return;
  if (GameplayTutorial* t = _gamePlayTutorial.Get()) t->DisableRenderer();
}

void GameplayTutorialHelper::SetLineActive() {
  if (engine::SceneObject* l = line.Get()) l->SetActive(true);
}

void GameplayTutorialHelper::SetLineDeactive() {
  if (engine::SceneObject* l = line.Get()) l->SetActive(false);
}

void GameplayTutorialHelper::OnEnable() {
  clock_ = 0;
  stroking_ = false;
}

void GameplayTutorialHelper::Update() {
  clock_ += engine::Time::unscaledDeltaTime();
  const float cycle = strokeSeconds + restSeconds;
  // Subtracting keeps the overshoot, so the loop doesn't drift: with the default times a clock of
  // 1.45 becomes 0.05.
  if (clock_ >= cycle) clock_ -= cycle;
  engine::RectTransform* h = hand.Get();
  if (clock_ < strokeSeconds) {
    if (!stroking_) {
      stroking_ = true;
      SetLineActive();
      StartSwipe();
    }
    const float t = clock_ / strokeSeconds;
    // Eases in and out: t = 0.25 gives about 0.16, t = 0.5 gives 0.5.
    const float eased = t * t * (3 - 2 * t);
    if (h) h->SetAnchoredPosition(from + (to - from) * eased);
  } else if (stroking_) {
    stroking_ = false;
    ClearSwipe();
    SetLineDeactive();
    if (h) h->SetAnchoredPosition(from);
  }
}
