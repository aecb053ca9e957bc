#pragma once
// The engine clock in double precision, for waits that must not drift over a long session.
// Reads 0 when no engine runs.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace Tarnel::Utilities {

struct FrameClock {
  static double GameTime() { return engine::Engine::HasCurrent() ? engine::Engine::Current().time().time : 0.0; }
  static double RealTime() {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().time().unscaledTime : 0.0;
  }
};

}  // namespace Tarnel::Utilities
