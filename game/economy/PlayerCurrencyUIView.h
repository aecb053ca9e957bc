#pragma once
// Balance labels that read the saved balance itself: the currency view refreshes on every
// change, the test label every frame.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class PlayerCurrencyUIView : public engine::Component {
 public:
  engine::Ref<engine::Text> _currencyText;
  bool _getTextOnStart = true;  // take the text of the view's own object at start
  const std::string& currencyText() const { return currencyText_; }
  void OnCoinsChanged(int);

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void ShowBalance();
  std::string currencyText_;
  bool subscribed_ = false;
};

// Writes into the text of its own object when it has one.
class PlayerCoinView : public engine::Component {
 public:
  const std::string& text() const { return text_; }
  void Update() override;

 private:
  std::string text_;
};

// The saved balance as the labels write it.
std::string SavedBalanceText();
