#pragma once
// The engine console: every log line of the game passes here, with its type, and listeners
// (the game's log file among them) hear each line.
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

enum class LogType { Log = 0, Warning = 1, Error = 2, Assert = 3, Exception = 4 };

class Console {
 public:
  // Parameters: the line, a stack or source description, the type.
  static inline Event<const std::string&, const std::string&, LogType> lineReceived;

  // Asked for every error line before it goes out: what it returns is added to the line (a
  // bug report names the replay saved for it this way).
  static inline std::function<std::string(const std::string&)> errorAnnotator;

  static void Log(std::string_view text, std::source_location where = std::source_location::current());
  static void Warning(std::string_view text, std::source_location where = std::source_location::current());
  static void Error(std::string_view text, std::source_location where = std::source_location::current());
  static void Write(LogType type, std::string_view text, std::source_location where);

  // Lines of at least this type are echoed to standard error (default: warnings).
  static void SetEchoLevel(LogType minimum);
  static void SetEchoEnabled(bool enabled);

  // Test support: the most recent lines, newest last.
  static const std::vector<std::pair<LogType, std::string>>& History();
  static void ClearHistory();
  static bool HistoryContains(std::string_view fragment, LogType type);
};

std::string DescribeLocation(const std::source_location& where);

}  // namespace engine
