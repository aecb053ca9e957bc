#pragma once
// The screen that shows both sides before a match. What the match scene already hears of it:
// that it is shown and that the user tapped to play.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

class VersusScreen : public engine::Component {
 public:
  static inline engine::Event<> onShowVersus;
  static inline engine::Event<> onTapToPlay;
};
