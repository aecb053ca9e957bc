/*
 * Counts a time span down on a routine and sends the seconds left to the text and fill handlers
 * through one event. SetText, SetImage and SetFill subscribe those handlers and are best called
 * before Start, so that the first step reaches them. The time left is worked out anew from
 * startTime each frame, not summed up, and the end callback runs once it drops below zero.
 */
#include "game/framework/utilities/CounterDown.h"

#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/framework/log/Logger.h"
#include "game/framework/text/GenericText.h"
#include "game/framework/utilities/FrameClock.h"

namespace Tarnel::Utilities {

CounterDown::~CounterDown() { StopRunning(); }

void CounterDown::StopRunning() {
  // The engine may already be gone when a counter is destroyed, so it is checked before its
  // scheduler is used.
  if (counterCoroutine && engine::Engine::HasCurrent()) engine::Engine::Current().routines().Stop(counterCoroutine);
  counterCoroutine = {};
}

CounterDown& CounterDown::SetText(CustomGenericText::GenericText* text) {
  textToCount = text;
  auto update = engine::Event<double>::Handler::Bind<&CounterDown::UpdateText>(this);
  // Setting another text must not subscribe the handler twice.
  if (!updateListener.Contains(update)) updateListener += update;
  return *this;
}

CounterDown& CounterDown::SetImage(engine::Image* image, float seconds) {
  imageToFill = image;
  // The image is looked up through the reference at each call, so one that has gone is skipped.
  return SetFill(FillSetter::FromCallable([this](float fill) {
                   if (engine::Image* i = imageToFill.Get()) i->SetFillAmount(fill);
                 }),
                 seconds);
}

CounterDown& CounterDown::SetFill(FillSetter fill, float seconds) {
  fillSetter = std::move(fill);
  totalSeconds = seconds;
  auto update = engine::Event<double>::Handler::Bind<&CounterDown::UpdateFill>(this);
  if (!updateListener.Contains(update)) updateListener += update;
  return *this;
}

void CounterDown::Start(engine::Component* owner, TimeSpan originalTime, Action onEnds, Format countFormat) {
  format = countFormat;
  if (!owner || !owner->gameObject().activeInHierarchy()) return;
  startTime = std::nearbyint(static_cast<float>(FrameClock::GameTime()));  // halves go to the even second
  BeginCount(owner, originalTime, std::move(onEnds));
}

void CounterDown::StopCountdown(engine::Component* owner) { StopRunning(); }

void CounterDown::UpdateData(engine::Component* owner, TimeSpan originalTime, Action onEnds) {
  // startTime is left alone, so time already spent still counts: 20 seconds after Start, a new
  // span of 90 has 70 left once the clock is next read.
  StopCountdown(owner);
  if (owner && owner->gameObject().activeInHierarchy()) BeginCount(owner, originalTime, std::move(onEnds));
}

bool CounterDown::IsRunning() const {
  return counterCoroutine && engine::Engine::HasCurrent() && engine::Engine::Current().routines().IsRunning(counterCoroutine);
}

void CounterDown::BeginCount(engine::Component* owner, TimeSpan originalTime, Action onEnds) {
  StopRunning();  // one count at a time
  counterCoroutine = owner->StartRoutine(Count(originalTime, std::move(onEnds)));
}

engine::Routine CounterDown::Count(TimeSpan originalTime, Action onEnds) {
  onCounterEnds = std::move(onEnds);
  double left = originalTime.count();
  for (;;) {
    timeRemaning = left;
    // Zero is still shown; the count ends at the first value below it.
    if (left < 0) {
      Logger::LogWarning("Terminou uma contagem");
      if (onCounterEnds) onCounterEnds();
      co_return;
    }
    // A listener that throws is logged and the count goes on, so the end callback is still
    // reached.
    try {
      updateListener.Invoke(left);
    } catch (const std::exception& e) {
      Logger::LogError(std::string("Exceção ocorreu ao atualizar contador: ") + e.what());
    } catch (...) {
      Logger::LogError("Exceção ocorreu ao atualizar contador: unknown exception");
    }
    co_await engine::Wait::EndOfFrame{};
    // Rounding the elapsed time up gives whole steps: with a span of 5 and startTime 10, time 14.2
    // gives 5 - 5 = 0, and just past 15 gives -1, which ends the count.
    left = originalTime.count() - std::ceil(FrameClock::GameTime() - startTime);
  }
}

void CounterDown::UpdateText(double secondsLeft) {
  if (!textToCount) return;
  TimeSpan span(secondsLeft);
  textToCount->SetText(format == Format::Seconds ? TimeUtils::GetSecondsString(span) : TimeUtils::GetTimeString(span));
}

// With totalSeconds 10 and 7 seconds left the fill is 0.3.
void CounterDown::UpdateFill(double secondsLeft) {
  if (!fillSetter) return;
  // A count of no length is full at once rather than dividing by zero.
  float fill = totalSeconds > 0 ? 1.0f - static_cast<float>(secondsLeft / totalSeconds) : 1.0f;
  fillSetter(fill);
}

}  // namespace Tarnel::Utilities
