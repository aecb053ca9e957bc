#pragma once
// The settings panel that nudges the two swipe sensitivities, each by its own pair of buttons
// and never outside GameData's range; every change is saved at once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

class UIGameDataConfig : public engine::Component {
 public:
  // What the two text fields show ("{0:0.##}" of each value); a text widget listens here.
  std::string sensibilityXText;
  std::string sensibilityYText;
  engine::Event<const std::string&, const std::string&> onTextsChanged;

  static constexpr float kStep = 0.1f;

  void Awake() override;
  // Shows the values in use again (a text widget subscribed after creation asks for them).
  void Refresh() { Show(); }
  void IncreaseSensibilityX();
  void DecreaseSensibilityX();
  void IncreaseSensibilityY();
  void DecreaseSensibilityY();

  static std::string FormatValue(float v);  // at most two decimals

 private:
  void Apply(float dx, float dy);
  void Show();
};
