#pragma once
// The coin counter of the match and menu screens: counts up or down to each new balance and
// flies coin pictures into or out of itself. It exposes what it shows (text, shown state);
// the UI toolkit draws it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"

class CoinsHUD : public engine::Component {
 public:
  static inline CoinsHUD* instance = nullptr;
  // The balance the counters show between animations; shared by every counter.
  static inline int displayedCoins = 0;

  float coinsTextAnimationDuration = 0.75f;
  // With an animator the counter slides in ("show" true) before counting and out after.
  bool hasAnimator = false;
  engine::Vector3 coinsTarget{};  // where flying coins land (screen position)
  engine::Vector3 coinsSource{};  // where coins paid out leave from

  const std::string& text() const { return text_; }
  bool show() const { return show_; }

  // One flight of coin pictures, handed to the screen animation of the UI toolkit.
  struct CoinFlight {
    engine::Vector3 from{}, to{};
    int quantity = 0;
    float spread = 0, scale = 1, duration = 0.25f;
    engine::Delegate<void()> callback;
  };
  // Filled by the UI toolkit; without it (headless, tests) a flight arrives at once.
  static inline engine::Delegate<void(const CoinFlight&)> screenAnimation;

  static void DoCoinAnimationToHUD(engine::Vector3 sourcePosition, int quantity, float spread, float scale,
                                   engine::Delegate<void()> callback, float duration);
  // Flies quantity / 10 coins from the counter to the target.
  static void DoCoinAnimationFromHUD(engine::Vector3 target, int quantity, float spread,
                                     engine::Delegate<void()> callback);

  void OnCoinsChanged(int newCoins);
  void OnCoinsSet(int coins);

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  static void Fly(const CoinFlight& flight);
  engine::Routine Animate(int newCoins);
  void ShowValue(int value);
  std::string text_ = "0";
  bool show_ = false;
};
