/*
 * Turns time spans into text, either as clock parts or as a plain count of seconds. Clock parts
 * are split and padded first, then placed by the caller's format; a format that fmt rejects is
 * logged and replaced by a default.
 */
#include "game/framework/utilities/TimeUtils.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Console.h"

namespace Tarnel::Utilities {
namespace {

// Two digits at least, the sign in front of them: -5 is "-05".
std::string TwoDigits(long long v) { return fmt::format("{}{:02}", v < 0 ? "-" : "", std::llabs(v)); }

// The fallback is formatted outside the try, so it must itself fit the arguments.
template <class... A>
std::string FormatOr(std::string_view format, std::string_view fallback, const A&... args) {
  try {
    return fmt::format(fmt::runtime(format), args...);
  } catch (const fmt::format_error& e) {
    engine::Console::Warning(fmt::format("Time format \"{}\" is not usable ({}); using \"{}\"", format, e.what(), fallback));
    return fmt::format(fmt::runtime(fallback), args...);
  }
}

}  // namespace

TimeUtils::Parts TimeUtils::Split(TimeSpan span) {
  // Whole milliseconds, truncated towards zero like a tick count.
  double msCount = span.count() * 1000.0;
  // Casting a value that is not finite or is out of range to an integer is undefined, so both
  // cases are removed before the cast.
  if (!std::isfinite(msCount)) msCount = 0;
  msCount = std::fmax(std::fmin(msCount, 9.0e15), -9.0e15);
  long long ms = static_cast<long long>(std::trunc(msCount));
  long long totalSeconds = ms / 1000;
  // Whole days are dropped: 90061 seconds give 1, 1, 1. Each part carries the sign, so -65 seconds
  // give 0, -1, -5.
  return Parts{(totalSeconds / 3600) % 24, (totalSeconds / 60) % 60, totalSeconds % 60};
}

std::string TimeUtils::GetTimeString(TimeSpan span) { return GetTimeString(span, kClockFormat); }

std::string TimeUtils::GetTimeString(TimeSpan span, std::string_view format) {
  Parts p = Split(span);
  return FormatOr(format, kClockFormat, TwoDigits(p.hours), TwoDigits(p.minutes), TwoDigits(p.seconds));
}

std::string TimeUtils::GetSecondsString(TimeSpan span) { return GetSecondsString(span, "{0}"); }

std::string TimeUtils::GetSecondsString(TimeSpan span, std::string_view format) {
  return FormatOr(format, "{0}", span.count());
}

}  // namespace Tarnel::Utilities
