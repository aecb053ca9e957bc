#pragma once
// Delayed calls and waits on the engine's routine scheduler. Game-time waits freeze while the
// time scale is 0 (pause); the real-time ones keep running.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/framework/utilities/GeneralUtilities.h"

namespace Tarnel::Utilities {

class GenericCoroutines {
 public:
  using Action = GeneralUtilities::Action;

  // Calls `effect` (when set) once `time` seconds of game time have passed, on a routine owned by
  // `owner`, so the call is dropped if the owner is disabled or destroyed first. A delay of 0
  // calls it at once. Returns the routine's handle; empty when nothing was started.
  static engine::RoutineHandle DoAfterTime(float time, Action effect, engine::Component* owner);

  // The same measured in real time, for the caller to start (for waits during a pause).
  static engine::Routine DoAfterRealTime(float time, Action effect);

  // Waits to be awaited from other routines. Each checks the clock at its first step and then
  // once per frame, so a wait of 0 does not yield at all.
  static engine::Routine WaitForSeconds(float seconds);
  static engine::Routine WaitForSecondsRealtime(float seconds);
};

}  // namespace Tarnel::Utilities
