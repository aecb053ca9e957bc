#pragma once
// A plain balance label: shows the balance when enabled and counts to each new one while its
// object is active.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class CoinsTracker : public engine::Component {
 public:
  float coinsTextAnimationDuration = 0.75f;
  int currentCoins = 0;
  engine::Ref<engine::Text> coinsTextLabel;  // shows coinsText(); optional

  const std::string& coinsText() const { return coinsText_; }

  void OnCoinsChanged(int newCoins);
  void OnCoinsSet(int coins);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine CountTo(int newCoins);
  void ShowValue(int value);
  std::string coinsText_ = "0";
};
