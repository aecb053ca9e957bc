/*
 * Checks the text forms of time spans, bare seconds and offsets from universal time. Most cases
 * compare a pure call with a fixed string, but the device zone case changes the process's TZ
 * variable and has to put it back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <regex>

#include "engine/core/Console.h"
#include "game/framework/utilities/TimeUtils.h"
#include "game/framework/utilities/TimezoneUtils.h"

using Tarnel::Utilities::TimeSpan;
using Tarnel::Utilities::TimeUtils;
using Tarnel::Utilities::TimezoneUtils;
using namespace std::chrono_literals;

TEST(TimeUtilsTest, ClockTextShowsHoursMinutesSecondsWithoutDays) {
  // Whole days drop out, so 24 h + 2 h reads 02, not 26. 59.999 s is cut to 59 rather than rounded
  // up, each negative part carries its own sign, and an infinite span gives the zero clock.
  struct Case {
    TimeSpan span;
    const char* expected;
  } cases[] = {
      {24h + 2h + 3min + 4s, "02:03:04"},
      {0s, "00:00:00"},
      {59.999s, "00:00:59"},
      {-(5min + 7s), "00:-05:-07"},
      {TimeSpan(std::numeric_limits<double>::infinity()), "00:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeUtils::GetTimeString(c.span), c.expected) << c.span.count();
  EXPECT_EQ(TimeUtils::GetTimeString(90s, "{1}m{2}s"), "01m30s");
}

TEST(TimeUtilsTest, BrokenFormatFallsBackToTheClockAndIsLogged) {
  engine::Console::ClearHistory();
  // Only hours, minutes and seconds are supplied, as 0 to 2, so {3} has no value.
  EXPECT_EQ(TimeUtils::GetTimeString(61s, "{3} left"), "00:01:01");
  EXPECT_EQ(TimeUtils::GetSecondsString(2.5s, "{0:"), "2.5");
  EXPECT_TRUE(engine::Console::HistoryContains("{3} left", engine::LogType::Warning));
}

TEST(TimeUtilsTest, SecondsTextIsTheShortestExactNumber) {
  EXPECT_EQ(TimeUtils::GetSecondsString(12s), "12");
  EXPECT_EQ(TimeUtils::GetSecondsString(2.5s), "2.5");
  EXPECT_EQ(TimeUtils::GetSecondsString(3s, "{0} s"), "3 s");
}

TEST(TimezoneUtilsTest, OffsetIsSignHoursColonMinutes) {
  struct Case {
    long seconds;
    const char* expected;
  } cases[] = {{0, "+00:00"}, {3600, "+01:00"}, {-3 * 3600, "-03:00"}, {5 * 3600 + 45 * 60, "+05:45"},
               {-(9 * 3600 + 30 * 60), "-09:30"}};
  for (const Case& c : cases) EXPECT_EQ(TimezoneUtils::FormatOffset(c.seconds), c.expected);
}

TEST(TimezoneUtilsTest, ReadsTheDeviceZone) {
  const char* old = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer from getenv.
  std::string saved = old ? old : "";
  // POSIX counts hours west of universal time as positive, so 3 here means -03:00.
  setenv("TZ", "XYZ3", 1);  // three hours behind universal time, no daylight saving
  tzset();
  EXPECT_EQ(TimezoneUtils::GetTimeZone(), "-03:00");
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  // The machine's own zone is unknown, so only the shape is checked.
  EXPECT_TRUE(std::regex_match(TimezoneUtils::GetTimeZone(), std::regex(R"([+-]\d\d:\d\d)")));
}
