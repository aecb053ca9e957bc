#pragma once
// A countdown shown as a text, a fill, or both, that calls back once when it runs out.
// The display shows 0 for a whole second before the end is called.
//
//   counter.SetText(label).Start(this, std::chrono::minutes(5), onEnds);
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/utilities/GeneralUtilities.h"
#include "game/framework/utilities/TimeUtils.h"

namespace CustomGenericText {
class GenericText;
}
namespace engine {
class Image;
}

namespace Tarnel::Utilities {

class CounterDown {
 public:
  enum class Format { Timestamp = 0, Seconds = 1 };
  using Action = GeneralUtilities::Action;
  using FillSetter = engine::Delegate<void(float)>;

  CounterDown() = default;
  CounterDown(const CounterDown&) = delete;
  CounterDown& operator=(const CounterDown&) = delete;
  // A count still running is stopped: it must not outlive the object it writes to.
  ~CounterDown();

  // Shows the seconds left on a text, in the format given to Start.
  CounterDown& SetText(CustomGenericText::GenericText* text);
  // Fills an image from 0 at the start to 1 at the end of `totalSeconds`.
  CounterDown& SetImage(engine::Image* image, float totalSeconds);
  // The same for any other fill display.
  CounterDown& SetFill(FillSetter fill, float totalSeconds);

  // Counts `originalTime` down on a routine of `owner`; nothing happens while the owner's object
  // is inactive.
  void Start(engine::Component* owner, TimeSpan originalTime, Action onEnds, Format format = Format::Timestamp);
  void StopCountdown(engine::Component* owner);
  // Restarts the count with new values, measured from the first Start.
  void UpdateData(engine::Component* owner, TimeSpan originalTime, Action onEnds);
  bool IsRunning() const;

  float startTime = 0;  // game time at Start, rounded to a whole second
  float totalSeconds = 0;
  double timeRemaning = 0;
  engine::RoutineHandle counterCoroutine;
  engine::Ref<CustomGenericText::GenericText> textToCount;
  engine::Ref<engine::Image> imageToFill;
  FillSetter fillSetter;
  engine::Event<double> updateListener;  // called with the seconds left at every step
  Action onCounterEnds;
  Format format = Format::Timestamp;

 private:
  engine::Routine Count(TimeSpan originalTime, Action onEnds);
  void StopRunning();
  void BeginCount(engine::Component* owner, TimeSpan originalTime, Action onEnds);
  void UpdateText(double secondsLeft);
  void UpdateFill(double secondsLeft);
};

}  // namespace Tarnel::Utilities
