#pragma once
// What the ball and the swipe input ask of the special meter, which stands above them: the meter
// implements this as its component base, and they find it among the scene's components.
#include "engine/core/Component.h"

class SpecialMeterLink : public engine::Component {
 public:
  // Whether the next shot of the user is a special one: the meter sets it, the match reads it.
  static inline bool specialEnable = false;

  // One of the user's hits counted towards the special.
  virtual void AddHit() = 0;
  // The count back to nothing and the special off, as at the start of a match.
  virtual void ResetHits() = 0;
};
