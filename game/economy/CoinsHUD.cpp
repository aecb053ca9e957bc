/*
 * Keeps the coin label in step with CoinsManager: a set balance is shown at once, a changed one is
 * counted towards by a routine. The static coin flights reach the live HUD through `instance`,
 * which Awake sets and OnDestroy clears. Without a HUD they run the callback at once, so callers
 * that wait for it still go on.
 */
#include "game/economy/CoinsHUD.h"

#include "engine/core/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinCountAnimation.h"
#include "game/economy/CoinsManager.h"
#include "game/framework/ui/ScriptedAnimation.h"

namespace {
using IntHandler = engine::Delegate<void(int)>;
}

void CoinsHUD::Awake() {
  instance = this;
  animator_ = GetComponent<engine::Animator>();
  if (animator_) hasAnimator = true;
  CoinsManager::onCoinsChanged += IntHandler::Bind<&CoinsHUD::OnCoinsChanged>(this);
  CoinsManager::onCoinsSet += IntHandler::Bind<&CoinsHUD::OnCoinsSet>(this);
}

void CoinsHUD::OnDestroy() {
  CoinsManager::onCoinsChanged -= IntHandler::Bind<&CoinsHUD::OnCoinsChanged>(this);
  CoinsManager::onCoinsSet -= IntHandler::Bind<&CoinsHUD::OnCoinsSet>(this);
  // Another HUD may have taken over in its own Awake, and its pointer has to stay.
  if (instance == this) instance = nullptr;
}

void CoinsHUD::ShowValue(int value) {
  text_ = std::to_string(value);
  if (coinsText) coinsText->SetText(text_);
}

void CoinsHUD::SetShow(bool show) {
  show_ = show;
  if (animator_) animator_->SetBool("show", show);
}

void CoinsHUD::OnCoinsSet(int coins) {
  // The next count starts from this value.
  displayedCoins = coins;
  ShowValue(coins);
}

void CoinsHUD::OnCoinsChanged(int newCoins) { StartRoutine(Animate(newCoins)); }

engine::Routine CoinsHUD::Animate(int newCoins) {
  if (hasAnimator) {
    SetShow(true);
    co_await engine::Wait::Seconds(0.3f);
  }
  co_await CountCoins(displayedCoins, newCoins, coinsTextAnimationDuration, IntHandler::Bind<&CoinsHUD::ShowValue>(this));
  // CountCoins shows values only on frames inside its time span, so its last one may fall short;
  // the exact balance is put up here. displayedCoins moves only now, after serving as the start of
  // the count.
  displayedCoins = newCoins;
  ShowValue(newCoins);
  co_await engine::Wait::Seconds(0.5f);
  // Listeners hear of the end before the label is told to hide.
  CoinsManager::onCoinsAnimationFinished.Invoke();
  if (hasAnimator) SetShow(false);
}

void CoinsHUD::DoCoinAnimationToHUD(engine::Vector3 sourcePosition, int quantity, float spread, float scale,
                                    std::function<void()> callback, float duration) {
  if (!instance) {
    if (callback) callback();
    return;
  }
  ScriptedAnimation::ScreenAnimation(instance->screenAnimationCoin, sourcePosition, instance->coinsTarget.Get(),
                                     instance->canvas, duration, quantity, scale, spread, std::move(callback));
}

void CoinsHUD::DoCoinAnimationFromHUD(engine::SceneObject* target, int quantity, float spread,
                                      std::function<void()> callback) {
  if (!instance) {
    if (callback) callback();
    return;
  }
  engine::Vector3 from{0, 0, 0};
  if (engine::SceneObject* source = instance->coinsSource.Get()) {
    engine::RectTransform* rect = engine::RectTransform::Of(*source);
    // A UI object is placed by its rect with z 0, others by their transform; with no source the
    // flight starts at the origin.
    from = rect ? engine::Vector3(rect->position(), 0) : source->transform().position();
  }
  // Integer division: a quantity of 95 passes 9.
  ScriptedAnimation::ScreenAnimation(instance->screenAnimationCoin, from, target, instance->canvas, 0.25f,
                                     quantity / 10, 1.0f, spread, std::move(callback));
}
