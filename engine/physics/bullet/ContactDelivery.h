#pragma once
// Hands contact and trigger events to the components of both sides, after the step.
#include "engine/physics/bullet/ContactTracker.h"

namespace engine::phys {

class ContactDelivery {
 public:
  // Side A, then side B; on each side the components of the collider's object, then those of
  // its body's object when that is another one. A component that is gone, disabled or
  // marked for destruction by then is skipped, and so is the rest of a pair that has ended.
  static void Deliver(const ContactEvent& e, const ContactTracker& tracker);
};

}  // namespace engine::phys
