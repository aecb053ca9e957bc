/*
 * Runs the champion's claim as a chain of callbacks. Setup stores the trophy and the closing
 * callback with the button off, OnWinChampionAnimationEnd turns the button on, and the click
 * starts the flight. The landing reaches OnTrophyArrived, which raises onTrophyWon, where
 * TrophiesController counts and saves, and then schedules the closing callback. `currentTrophy` is
 * a plain pointer read again at the landing, so the trophy has to outlive the flight.
 */
#include "game/progression/trophies/ClaimTrophyController.h"

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinsManager.h"
#include "game/framework/ui/CustomButton.h"
#include "game/framework/ui/ScriptedAnimation.h"
#include "game/framework/utilities/GenericCoroutines.h"
#include "game/progression/CareerLink.h"
#include "game/progression/trophies/TrophiesController.h"
#include "game/progression/trophies/TrophiesVersusView.h"
#include "game/progression/trophies/TrophyView.h"

namespace {
using D0 = engine::Delegate<void()>;
}

void ClaimTrophyController::Setup(Trophy* trophy, Action callback) {
  currentTrophy = trophy;
  if (engine::Button* button = claimTrophyButton.Get()) {
    // Removed before it is added, so that a second Setup does not leave the handler bound twice.
    button->onClick -= D0::Bind<&ClaimTrophyController::OnClaimTrophyClick>(this);
    button->onClick += D0::Bind<&ClaimTrophyController::OnClaimTrophyClick>(this);
  }
  onFinishTrophyAnimationCallback = std::move(callback);
  if (trophiesVersusView) trophiesVersusView->UpdateTrophies();
  if (engine::Image* image = trophyImage.Get()) {
    image->sprite = trophy ? trophy->unlockedSprite : nullptr;
    image->preserveAspect = true;
  }
  if (coinsHolder) coinsHolder->SetActive(false);
  SetClaimEnabled(false);
}

// The visual, when set, is the only one told; the plain button is switched directly just when
// there is no visual.
void ClaimTrophyController::SetClaimEnabled(bool enabled) {
  if (CustomButton* visual = claimTrophyButtonVisual.Get())
    visual->SetEnableState(enabled);
  else if (engine::Button* button = claimTrophyButton.Get())
    button->SetInteractable(enabled);
}

void ClaimTrophyController::OnWinChampionAnimationEnd() {
  SetClaimEnabled(true);
  if (prizeChampion) prizeChampion->SetText(std::to_string(CareerLink::CurrentOpponentCoins()));
}

// The builder captures sprite and size by value, so it needs nothing from this controller when it
// is called. The copy is as large as the shown trophy, or 320 by 320 without an image.
engine::TemplateBuilder ClaimTrophyController::FlyingTrophy() const {
  std::shared_ptr<engine::Sprite> sprite = currentTrophy ? currentTrophy->unlockedSprite : nullptr;
  engine::Vector2 size(320, 320);
  if (engine::Image* image = trophyImage.Get()) size = image->rectTransform().rect().size();
  return [sprite, size](engine::Transform* parent) -> engine::SceneObject* {
    auto* rect = engine::RectTransform::Create("FlyingTrophy", parent ? engine::RectTransform::Of(parent->Object()) : nullptr);
    rect->SetSize(size);
    auto* image = rect->Object().AddComponent<engine::Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    // Keeps the flying picture from catching clicks.
    image->raycastTarget = false;
    return &rect->Object();
  };
}

void ClaimTrophyController::OnClaimTrophyClick() {
  if (coinsHolder) coinsHolder->SetActive(true);
  if (prizeChampion) prizeChampion->SetText(std::to_string(CoinsManager::currentCoins));
  // Off before the flight starts, so a second click cannot launch another one and count the win
  // twice.
  SetClaimEnabled(false);
  engine::SceneObject* target = nullptr;
  if (trophiesVersusView && currentTrophy)
    if (TrophyView* view = trophiesVersusView->ViewFor(currentTrophy->id)) target = &view->Object();
  engine::Vector3 from(0, 0, 0);
  if (engine::Image* image = trophyImage.Get()) from = engine::Vector3(image->rectTransform().position(), 0);
  // The controller may be gone before the flight ends; through the Ref the landing then does
  // nothing.
  engine::Ref<ClaimTrophyController> self(this);
  auto arrived = [self] {
    if (self) self->OnTrophyArrived();
  };
  // With nowhere to fly, the landing step runs directly, so the closing callback is still
  // scheduled.
  if (!target || !canvas) {
    engine::Console::Warning("[ClaimTrophyController] no trophy row or flight canvas; the trophy is counted at once");
    arrived();
    return;
  }
  ScriptedAnimation::ScreenAnimation(FlyingTrophy(), from, target, canvas.Get(), kFlightSeconds, 1, kFlightScale, 0, arrived);
}

void ClaimTrophyController::OnTrophyArrived() {
  // The trophy set up for the claim: by now the level flow's current tournament is the next one.
  Trophy* won = currentTrophy;
  // The delegate is unbound until a TrophiesController has woken, hence the test before the call.
  // Trigger runs even with null, which OnWonTrophy answers with a warning, and the callback still
  // follows after 1.75 seconds.
  if (!won && TrophiesController::getCurrentTrophy) won = TrophiesController::getCurrentTrophy();
  TrophiesController::onTrophyWon.Trigger(won);
  Tarnel::Utilities::GenericCoroutines::DoAfterTime(kNextDelay, onFinishTrophyAnimationCallback, this);
}
