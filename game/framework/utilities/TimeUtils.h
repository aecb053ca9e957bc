#pragma once
// Clock-style texts for spans of time ("02:03:04") and plain second counts.
#include <chrono>
#include <string>
#include <string_view>

namespace Tarnel::Utilities {

// A signed span of time in seconds.
using TimeSpan = std::chrono::duration<double>;

class TimeUtils {
 public:
  static constexpr std::string_view kClockFormat = "{0}:{1}:{2}";

  // Hours, minutes and seconds of the span, two digits each; whole days are not shown.
  static std::string GetTimeString(TimeSpan span);
  // `format` takes the three parts as {0}, {1} and {2}, already padded to two digits.
  // A broken format is logged and the clock form is used instead.
  static std::string GetTimeString(TimeSpan span, std::string_view format);

  // The span's total seconds in their shortest exact form ("12", "2.5").
  static std::string GetSecondsString(TimeSpan span);
  // `format` takes the total seconds (a double) as {0}.
  static std::string GetSecondsString(TimeSpan span, std::string_view format);

  struct Parts {
    long long hours, minutes, seconds;  // each negative for a negative span
  };
  static Parts Split(TimeSpan span);
};

}  // namespace Tarnel::Utilities
