#include "game/economy/CoinsHUD.h"

#include "game/economy/CoinCountAnimation.h"
#include "game/economy/CoinsManager.h"

namespace {
using IntHandler = engine::Delegate<void(int)>;
}

void CoinsHUD::Awake() {
  instance = this;
  CoinsManager::onCoinsChanged += IntHandler::Bind<&CoinsHUD::OnCoinsChanged>(this);
  CoinsManager::onCoinsSet += IntHandler::Bind<&CoinsHUD::OnCoinsSet>(this);
}

void CoinsHUD::OnDestroy() {
  CoinsManager::onCoinsChanged -= IntHandler::Bind<&CoinsHUD::OnCoinsChanged>(this);
  CoinsManager::onCoinsSet -= IntHandler::Bind<&CoinsHUD::OnCoinsSet>(this);
  if (instance == this) instance = nullptr;
}

void CoinsHUD::ShowValue(int value) { text_ = std::to_string(value); }

void CoinsHUD::OnCoinsSet(int coins) {
  displayedCoins = coins;
  ShowValue(coins);
}

void CoinsHUD::OnCoinsChanged(int newCoins) { StartRoutine(Animate(newCoins)); }

engine::Routine CoinsHUD::Animate(int newCoins) {
  if (hasAnimator) {
    show_ = true;
    co_await engine::Wait::Seconds(0.3f);
  }
  co_await CountCoins(displayedCoins, newCoins, coinsTextAnimationDuration, IntHandler::Bind<&CoinsHUD::ShowValue>(this));
  displayedCoins = newCoins;
  ShowValue(newCoins);
  co_await engine::Wait::Seconds(0.5f);
  CoinsManager::onCoinsAnimationFinished.Invoke();
  if (hasAnimator) show_ = false;
}

void CoinsHUD::Fly(const CoinFlight& flight) {
  if (screenAnimation) {
    screenAnimation(flight);
  } else if (flight.callback) {
    flight.callback();
  }
}

void CoinsHUD::DoCoinAnimationToHUD(engine::Vector3 sourcePosition, int quantity, float spread, float scale,
                                    engine::Delegate<void()> callback, float duration) {
  CoinFlight f;
  f.from = sourcePosition;
  f.to = instance ? instance->coinsTarget : engine::Vector3{};
  f.quantity = quantity;
  f.spread = spread;
  f.scale = scale;
  f.duration = duration;
  f.callback = callback;
  Fly(f);
}

void CoinsHUD::DoCoinAnimationFromHUD(engine::Vector3 target, int quantity, float spread,
                                      engine::Delegate<void()> callback) {
  CoinFlight f;
  f.from = instance ? instance->coinsSource : engine::Vector3{};
  f.to = target;
  f.quantity = quantity / 10;
  f.spread = spread;
  f.callback = callback;
  Fly(f);
}
