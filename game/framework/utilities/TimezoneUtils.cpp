/*
 * Turns the local offset from universal time at a given moment into signed text, falling back to
 * "+00:00" when the conversion to local time fails.
 */
#include "game/framework/utilities/TimezoneUtils.h"

#include <fmt/format.h>

#include <cstdlib>

namespace Tarnel::Utilities {

std::string TimezoneUtils::GetTimeZone() { return GetTimeZone(std::time(nullptr)); }

std::string TimezoneUtils::GetTimeZone(std::time_t at) {
  std::tm local{};
  if (!localtime_r(&at, &local)) return FormatOffset(0);
  return FormatOffset(local.tm_gmtoff);
}

std::string TimezoneUtils::FormatOffset(long offsetSeconds) {
  // Leftover seconds drop out: -12600 gives 210 minutes, hence "-03:30".
  long minutes = std::labs(offsetSeconds) / 60;
  return fmt::format("{}{:02}:{:02}", offsetSeconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

}  // namespace Tarnel::Utilities
