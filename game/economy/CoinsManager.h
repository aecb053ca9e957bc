#pragma once
// The coin balance: loaded once per run, saved on every change, tested and paid by prices.
// One instance per run survives scene changes; the state itself is static.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "game/economy/IntegerSO.h"
#include "game/persistence/SaveKeys.h"

class CoinsManager : public engine::Component {
 public:
  static constexpr const char* CURRENT_COINS_KEY = SaveKeys::kCurrentCoins;
  static constexpr const char* PENDING_COINS_KEY = SaveKeys::kPendingCoins;
  static constexpr const char* TOTAL_COINS_EARNED_KEY = SaveKeys::kTotalCoinsEarned;

  static inline int currentCoins = 0;
  static inline int TotalCoinsEarned = 0;
  static inline int coinsEarnedInLevel = 0;
  static inline CoinsManager* Instance = nullptr;
  // The balance's bounds (designer data): a loaded balance outside them is brought inside.
  // None: from 0 to the largest int.
  static inline std::shared_ptr<IntegerSO> balanceBounds;

  static inline engine::Event<int> onCoinsChanged;
  static inline engine::Event<int> onCoinsSet;
  static inline engine::Event<> onCoinsAnimationFinished;
  static inline engine::Event<> OnCannotBuy;

  // Coins owed by opened boosters but not yet shown; read and written in the store directly.
  static int pendingCoins();
  static void SetPendingCoins(int value);

  // Adds the signed amount and saves. Gains also count toward the totals. A gain that would
  // pass the balance's maximum stops at it (the next start would cut it there anyway).
  static void ChangeCoins(int coinsToAdd);
  static bool CanBuy(int cost);
  static bool Buy(int cost);

  void OnLevelLoaded();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  static int MaxBalance();
  static int MinBalance();
  static int LoadBalance();
};
