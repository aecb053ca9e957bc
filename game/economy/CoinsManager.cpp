/*
 * Holds the coin balance in static fields, mirrors it to the preference store and raises events
 * for the labels. Awake loads the balance and pays in pending coins, and Start announces it. Later
 * gains and payments go through ChangeCoins, which Buy calls once CanBuy agrees.
 */
#include "game/economy/CoinsManager.h"

#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"

namespace {
using Prefs = engine::PreferenceStore;

// The sum is formed in 64 bits, so INT_MAX + 1 comes out as INT_MAX instead of overflowing.
int SaturatedAdd(int a, long long b, int max) { return static_cast<int>(std::min<long long>(a + b, max)); }
}  // namespace

int CoinsManager::MaxBalance() { return balanceBounds ? balanceBounds->MaxValue() : INT_MAX; }
int CoinsManager::MinBalance() { return balanceBounds ? balanceBounds->MinValue() : 0; }

int CoinsManager::pendingCoins() { return Prefs::GetInt(PENDING_COINS_KEY, 0); }
void CoinsManager::SetPendingCoins(int value) { Prefs::SetInt(PENDING_COINS_KEY, value); }

void CoinsManager::ChangeCoins(int coinsToAdd) {
  if (coinsToAdd > 0) {
    TotalCoinsEarned = SaturatedAdd(TotalCoinsEarned, coinsToAdd, INT_MAX);
    coinsEarnedInLevel = SaturatedAdd(coinsEarnedInLevel, coinsToAdd, INT_MAX);
    Prefs::SetInt(TOTAL_COINS_EARNED_KEY, TotalCoinsEarned);
    // The outer max keeps a gain from lowering a balance already above the maximum: with a maximum
    // of 1000, 980 + 50 becomes 1000, but 1200 + 50 stays 1200.
    currentCoins = std::max(currentCoins, SaturatedAdd(currentCoins, coinsToAdd, MaxBalance()));
  } else {
    currentCoins = static_cast<int>(std::max<long long>(static_cast<long long>(currentCoins) + coinsToAdd, INT_MIN));
  }
  // Saved before the event because PlayerCurrencyUIView's handler reads the store, not the
  // argument.
  Prefs::SetInt(CURRENT_COINS_KEY, currentCoins);
  onCoinsChanged.Invoke(currentCoins);
}

bool CoinsManager::CanBuy(int cost) {
  if (currentCoins >= cost) return true;
  OnCannotBuy.Invoke();
  return false;
}

bool CoinsManager::Buy(int cost) {
  if (!CanBuy(cost)) return false;
  ChangeCoins(-cost);
  return true;
}

int CoinsManager::LoadBalance() {
  int saved = Prefs::GetInt(CURRENT_COINS_KEY, 0);
  int bounded = std::clamp(saved, MinBalance(), MaxBalance());
  if (bounded != saved) {
    engine::Console::Warning(fmt::format("CoinsManager: the saved balance {} is outside {}..{}; using {}", saved,
                                         MinBalance(), MaxBalance(), bounded));
    Prefs::SetInt(CURRENT_COINS_KEY, bounded);
  }
  return bounded;
}

void CoinsManager::Awake() {
  // A second instance leaves here, before it can reload the balance or pay the pending coins.
  if (Instance && Instance != this) {
    engine::Destroy(&Object());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(&Object());
  currentCoins = LoadBalance();
  TotalCoinsEarned = std::max(0, Prefs::GetInt(TOTAL_COINS_EARNED_KEY, 0));
  coinsEarnedInLevel = 0;
  int pending = pendingCoins();
  // Needs the loaded balance and the reset level count: 30 pending on a balance of 100 gives 130,
  // with 30 earned in the level.
  if (pending > 0) ChangeCoins(pending);
  SetPendingCoins(0);
}

void CoinsManager::Start() {
  if (Instance == this) onCoinsSet.Invoke(currentCoins);
}

void CoinsManager::OnLevelLoaded() {
  onCoinsSet.Invoke(currentCoins);
  coinsEarnedInLevel = 0;
}

void CoinsManager::OnDestroy() {
  // A destroyed duplicate must leave the surviving instance registered.
  if (Instance != this) return;
  Instance = nullptr;
}
