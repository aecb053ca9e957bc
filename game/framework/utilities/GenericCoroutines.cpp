/*
 * Builds delayed calls out of two waits, one on game time and one on real time. Each delayed call
 * awaits its wait and then runs the effect if one is set.
 */
#include "game/framework/utilities/GenericCoroutines.h"

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "game/framework/utilities/FrameClock.h"

namespace Tarnel::Utilities {
namespace {

engine::Routine AfterGameTime(float time, GenericCoroutines::Action effect) {
  co_await GenericCoroutines::WaitForSeconds(time);
  if (effect) effect();
}

}  // namespace

engine::RoutineHandle GenericCoroutines::DoAfterTime(float time, Action effect, engine::Component* owner) {
  if (!owner) {
    engine::Console::Warning("DoAfterTime was given no owner; the delayed call was dropped");
    return {};
  }
  // The owner runs the routine, which holds its own copies of the delay and the effect.
  return owner->StartRoutine(AfterGameTime(time, std::move(effect)));
}

engine::Routine GenericCoroutines::DoAfterRealTime(float time, Action effect) {
  co_await WaitForSecondsRealtime(time);
  if (effect) effect();
}

engine::Routine GenericCoroutines::WaitForSeconds(float seconds) {
  // Comparing with a fixed start, rather than adding up frame times, keeps rounding errors from
  // building up.
  const double start = FrameClock::GameTime();
  while (FrameClock::GameTime() < start + seconds) co_await engine::Wait::NextFrame{};
}

engine::Routine GenericCoroutines::WaitForSecondsRealtime(float seconds) {
  const double start = FrameClock::RealTime();
  while (FrameClock::RealTime() < start + seconds) co_await engine::Wait::NextFrame{};
}

}  // namespace Tarnel::Utilities
