/*
 * Reads and sets the clock in the current engine's TimeState. A negative scale becomes 0, and a
 * fixed step that is not positive is ignored.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
TimeState& T() { return Engine::Current().time(); }
}
float Time::time() { return static_cast<float>(T().time); }
// Inside a fixed step this is the step length, so the same code works in both kinds of update.
float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float s) { T().timeScale = s < 0 ? 0 : s; }
void Time::SetFixedDeltaTime(float dt) {
  if (dt > 0) T().fixedDeltaTime = dt;
}
long long Time::frameCount() { return T().frameCount; }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
bool Time::inFixedStep() { return T().inFixedStep; }

}  // namespace engine
