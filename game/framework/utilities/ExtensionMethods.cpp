/*
 * Holds vector, text and hierarchy helpers together with routines that change a value over time.
 * The movement and rotation routines share one loop, which feeds a smoothed share of the elapsed
 * time to a step function and then sets the goal exactly. The number and time scale routines run
 * similar loops with a linear share. Each loop compares the clock with its start time, so the
 * length does not depend on the frame rate.
 */
#include "game/framework/utilities/ExtensionMethods.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/log/Logger.h"
#include "game/framework/text/GenericText.h"
#include "game/framework/utilities/FrameClock.h"

namespace Tarnel::Utilities {
namespace {

// Share of a timed step; a step of no length is complete at once.
float Progress(double elapsed, float duration) {
  return duration > 0 ? static_cast<float>(elapsed / duration) : 1.0f;
}

// Shortest-path blend, normalised.
engine::Quaternion Nlerp(engine::Quaternion a, engine::Quaternion b, float t) {
  // A quaternion and its negative are the same rotation; without the flip the blend could take the
  // long way round.
  if (glm::dot(a, b) < 0) b = -b;
  return glm::normalize(engine::Quaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                                           a.z + (b.z - a.z) * t));
}

void Recolour(engine::Image* image, engine::Color color) {
  if (!image) {
    Logger::LogError("null");
    return;
  }
  for (engine::Image* i : image->gameObject().GetComponentsInChildren<engine::Image>()) i->SetColor(color);
  for (engine::Text* t : image->gameObject().GetComponentsInChildren<engine::Text>()) t->SetColor(color);
}

// Each frame while the time lasts, `step` gets the object's transform and the smoothed share of
// the time; then `finish` puts it exactly on the goal. Stops if the object is destroyed.
template <class Step, class Finish>
engine::Routine SmoothOverGameTime(engine::Ref<engine::SceneObject> object, float duration, Step step, Finish finish) {
  const double start = FrameClock::GameTime();
  // A duration of 0 skips the loop, so the goal is set at the routine's first step.
  while (FrameClock::GameTime() < start + duration) {
    // Checked after each wait, because the object may have been destroyed between frames.
    if (!object) co_return;
    step(object->transform(), ExtensionMethods::SmoothStep01(Progress(FrameClock::GameTime() - start, duration)));
    co_await engine::Wait::NextFrame{};
  }
  // The last step in the loop falls short of the full share, so this closes the gap.
  if (object) finish(object->transform());
}

}  // namespace

// e.x must not be 0, as both roots are divided by it. For (1, -3, 2) the square root is 1 and the
// roots are 2 and 1.
engine::Vector2 ExtensionMethods::QuadraticFormula(engine::Vector3 e) {
  float s = std::sqrt(e.y * e.y - 4.0f * e.x * e.z);
  return {(s - e.y) / (2.0f * e.x), (-e.y - s) / (2.0f * e.x)};
}

engine::Vector3 ExtensionMethods::Clamp(engine::Vector3 v, engine::Vector3 min, engine::Vector3 max) {
  return {engine::Clamp(v.x, min.x, max.x), engine::Clamp(v.y, min.y, max.y), engine::Clamp(v.z, min.z, max.z)};
}

engine::Vector3 ExtensionMethods::RandomVector3(engine::Vector3 min, engine::Vector3 max) {
  return {engine::Random::Range(min.x, max.x), engine::Random::Range(min.y, max.y), engine::Random::Range(min.z, max.z)};
}

// Empty text gives false, while a tab or a line break counts as a character.
bool ExtensionMethods::HasCharacter(std::string_view text) { return text.find_first_not_of(' ') != std::string_view::npos; }

void ExtensionMethods::Clear(engine::Transform& parent) {
  // The children are gathered first, so the walk over the parent's list is finished before the
  // first Destroy.
  std::vector<engine::SceneObject*> children;
  for (engine::Transform* child : parent.Children()) children.push_back(&child->Object());
  for (engine::SceneObject* child : children) engine::Destroy(child);
}

void ExtensionMethods::Enable(engine::Image* image) { Recolour(image, engine::Color(1, 1, 1, 1)); }

void ExtensionMethods::Disable(engine::Image* image) { Recolour(image, engine::Color(0.5f, 0.5f, 0.5f, 1)); }

engine::Routine ExtensionMethods::AnimateValueChange(CustomGenericText::GenericText* text, int oldValue, int newValue,
                                                     float duration) {
  engine::Ref<CustomGenericText::GenericText> target(text);
  const double start = FrameClock::GameTime();
  // The comparison includes the end time, so a duration of 0 still shows one step, with the share
  // at 1.
  while (FrameClock::GameTime() <= start + duration) {
    if (!target) co_return;
    float t = Progress(FrameClock::GameTime() - start, duration);
    // Rounded to a whole number for display: from 10 to 20 at a quarter of the time, 12.5 shows as
    // 12, since halves go to the even number by default.
    target->SetText(static_cast<long long>(std::nearbyint(engine::Lerp(static_cast<float>(oldValue), static_cast<float>(newValue), t))));
    co_await engine::Wait::NextFrame{};
  }
  // Sets the integer itself, as large values can lose digits in the float blend.
  if (target) target->SetText(newValue);
}

engine::Routine ExtensionMethods::SmoothMovement(engine::Transform& transform, engine::Vector3 position, float duration) {
  // Read during the call, not at the routine's first step: this function merely builds the
  // routine. Movement of the object in between does not change the starting point.
  const engine::Vector3 from = transform.position();
  return SmoothOverGameTime(
      &transform.Object(), duration, [=](engine::Transform& t, float s) { t.SetPosition(from + (position - from) * s); },
      [=](engine::Transform& t) { t.SetPosition(position); });
}

engine::Routine ExtensionMethods::SmoothRotation(engine::Transform& transform, engine::Quaternion rotation, float duration) {
  const engine::Quaternion from = transform.rotation();
  return SmoothOverGameTime(
      &transform.Object(), duration, [=](engine::Transform& t, float s) { t.SetRotation(Nlerp(from, rotation, s)); },
      [=](engine::Transform& t) { t.SetRotation(rotation); });
}

engine::Routine ExtensionMethods::LerpTimeScale(float newTimeScale, float realTimeDuration) {
  const float initial = engine::Time::timeScale();
  // Measured in real time because game time slows with the very scale being changed and would
  // stand still at 0. Going from 1 to 0 over 2 seconds, the scale is 0.75 after half a second.
  const double start = FrameClock::RealTime();
  while (FrameClock::RealTime() < start + realTimeDuration) {
    float t = Progress(FrameClock::RealTime() - start, realTimeDuration);
    engine::Time::SetTimeScale(engine::Lerp(initial, newTimeScale, t));
    co_await engine::Wait::NextFrame{};
  }
  engine::Time::SetTimeScale(newTimeScale);
}

}  // namespace Tarnel::Utilities
