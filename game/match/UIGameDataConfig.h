#pragma once
// The settings panel that nudges the two swipe sensitivities.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

class UIGameDataConfig : public engine::Component {
 public:
  // What the two text fields show ("{0:0.##}" of each value); a text widget listens here.
  std::string sensibilityXText;
  std::string sensibilityYText;
  engine::Event<const std::string&, const std::string&> onTextsChanged;

  void Awake() override;
  void IncreaseSensibilityX();
  void DecreaseSensibilityX();
  void IncreaseSensibilityY();
  void DecreaseSensibilityY();

  static std::string FormatValue(float v);  // at most two decimals

 private:
  void Apply(float dx, float dy);
  void Show();
};
