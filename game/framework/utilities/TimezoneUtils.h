#pragma once
// The device's time zone as an offset from universal time.
#include <ctime>
#include <string>

namespace Tarnel::Utilities {

class TimezoneUtils {
 public:
  // "+01:00", "-03:00", "+05:45": sign, two-digit hours, colon, two-digit minutes.
  static std::string GetTimeZone();
  // The same for a given moment (offsets change with daylight saving).
  static std::string GetTimeZone(std::time_t at);
  static std::string FormatOffset(long offsetSeconds);
};

}  // namespace Tarnel::Utilities
