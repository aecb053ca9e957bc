/*
 * Turns counted hits into a meter fill and the special state. AddHit raises currentHits, Update
 * switches specialEnable on once the count passes hitsToSpecial, and both serve set-up events
 * empty the meter. The count may also be written from outside, so Update recomputes the fill each
 * frame.
 */
#include "game/specials/SpecialController.h"

#include <algorithm>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/economy/UpgradeScreen.h"
#include "game/match/GlobalManager.h"

namespace {
using ServeAction = Events<>::Action;
using UpgradeAction = engine::Event<Upgrade>::Handler;
constexpr float kTutorialHits = 9999;
}  // namespace

void SpecialController::Awake() {
  // This static delegate points at one meter, the last to wake.
  willEnableSpecialInNextHit = engine::Delegate<bool()>::Bind<&SpecialController::WillEnableSpecialInNextHit>(this);
  currentHits = 0;
  fillAmount_ = 0;
  if (fillImage) fillImage->SetFillAmount(0);
  if (hitsToSpecial < 2)
    engine::Console::Warning("SpecialController: hitsToSpecial is " + std::to_string(hitsToSpecial) +
                             " but must be at least 2; the fill treats it as 2");
  if (holder) originalRotation = holder->transform().rotation();
  // The offset from the player that Update keeps restoring.
  if (player) originalPosition = transform().position() - player->transform().position();
  GlobalManager::putPlayerToServe.Insert(ServeAction::Bind<&SpecialController::OnPutPlayerToServe>(this), this, 0);
  GlobalManager::putEnemyToServe.Insert(ServeAction::Bind<&SpecialController::PutEnemyToServe>(this), this, 0);
  UpgradeScreen::onUpgradeBought += UpgradeAction::Bind<&SpecialController::UpgradeSetup>(this);
}

void SpecialController::Start() {
  // Far past the default threshold of 6, so the next Update turns the special state on unless a
  // serve set-up empties the count first.
  if (GlobalManager::IsTutorialMatch()) currentHits = kTutorialHits;
}

void SpecialController::Update() {
  if (holder) holder->transform().SetRotation(originalRotation);
  if (player) transform().SetPosition(player->transform().position() + originalPosition);
  // Copied before the test below, so specialState turns true one frame after specialEnable does.
  specialState = specialEnable;
  // Strictly greater, whereas WillEnableSpecialInNextHit accepts equal: with 6 and one per hit,
  // the sixth hit announces the state and the seventh starts it.
  if (!specialEnable && currentHits > hitsToSpecial) specialEnable = true;
  UpdateSpecialFill();  // the count may have been set directly (the tutorial fills it)
}

void SpecialController::OnDestroy() {
  GlobalManager::putPlayerToServe.Remove(ServeAction::Bind<&SpecialController::OnPutPlayerToServe>(this));
  GlobalManager::putEnemyToServe.Remove(ServeAction::Bind<&SpecialController::PutEnemyToServe>(this));
  UpgradeScreen::onUpgradeBought -= UpgradeAction::Bind<&SpecialController::UpgradeSetup>(this);
  // A newer meter may have taken over the delegate; its binding and state are then left alone.
  if (willEnableSpecialInNextHit.Target() == this) {
    willEnableSpecialInNextHit = {};
    specialEnable = false;  // no meter, no special state carried into the next scene
  }
}

void SpecialController::ResetHits() {
  RemoveHit();
  specialEnable = false;
  currentHits = 0;
  UpdateSpecialFill();
  OnResetMatch();
}

void SpecialController::AddHit() {
  // An upgrade of 25 makes a hit worth 1.25. Values below -100 are held at 0, so a hit cannot
  // lower the count.
  currentHits += std::max(0.0f, 1.0f + specialGainIncreasePercentage / 100.0f);
  UpdateSpecialFill();
}

void SpecialController::RemoveHit() { currentHits = std::max(currentHits - 1.0f, 0.0f); }

void SpecialController::UpdateSpecialFill() {
  // Full at hitsToSpecial - 1 counted hits, the hit before the aura shows.
  const float divisor = static_cast<float>(std::max(hitsToSpecial - 1, 1));
  // With hitsToSpecial at 6 the divisor is 5: three hits fill 0.6 and five fill it completely.
  fillAmount_ = engine::Clamp01(currentHits / divisor);
  if (fillImage) fillImage->SetFillAmount(fillAmount_);
}

void SpecialController::OnResetMatch() {
  // The fill is not redrawn here; the next Update does that.
  currentHits = 0;
  specialEnable = false;
}

void SpecialController::EmptyForServe() {
  specialEnable = false;
  currentHits = 0;
  UpdateSpecialFill();
}

void SpecialController::OnPutPlayerToServe() { EmptyForServe(); }
void SpecialController::PutEnemyToServe() { EmptyForServe(); }
