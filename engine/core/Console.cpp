/*
 * Takes log lines through one path, Write: an error line may gain text from the annotator, then
 * the line is stored, echoed to standard error if its type ranks high enough, and handed to
 * listeners with its source location. Listeners run last, so the history already holds the line
 * they hear. History and echo settings are shared by the whole process and take no lock.
 */
#include "engine/core/Console.h"

#include <cstdio>
#include <deque>
#include <vector>

namespace engine {
namespace {
LogType g_echoLevel = LogType::Warning;
bool g_echo = true;
constexpr size_t kHistoryLimit = 2000;
std::vector<std::pair<LogType, std::string>>& HistoryStore() {
  static std::vector<std::pair<LogType, std::string>> h;
  return h;
}
const char* TypeName(LogType t) {
  switch (t) {
    case LogType::Log: return "log";
    case LogType::Warning: return "warning";
    case LogType::Error: return "error";
    case LogType::Assert: return "assert";
    case LogType::Exception: return "exception";
  }
  return "log";
}
}  // namespace

std::string DescribeLocation(const std::source_location& where) {
  std::string file = where.file_name();
  auto pos = file.rfind("/netkick/");
  if (pos == std::string::npos) {
    for (const char* root : {"/engine/", "/game/", "/scenes/", "/app/", "/tests/"}) {
      pos = file.find(root);
      if (pos != std::string::npos) break;
    }
    if (pos != std::string::npos) file = file.substr(pos + 1);
  }
  return std::string("at ") + where.function_name() + " (" + file + ":" + std::to_string(where.line()) + ")";
}

void Console::Log(std::string_view text, std::source_location where) { Write(LogType::Log, text, where); }
void Console::Warning(std::string_view text, std::source_location where) { Write(LogType::Warning, text, where); }
void Console::Error(std::string_view text, std::source_location where) { Write(LogType::Error, text, where); }

void Console::Write(LogType type, std::string_view text, std::source_location where) {
  std::string line(text);
  // The annotator may log too; its own lines are not annotated again.
  static bool annotating = false;
  if (static_cast<int>(type) >= static_cast<int>(LogType::Error) && errorAnnotator && !annotating) {
    annotating = true;
    line += errorAnnotator(line);
    annotating = false;
  }
  auto& h = HistoryStore();
  // At 2000 lines the oldest 1000 go at once, so the remaining lines are shifted once per 1000
  // writes instead of on each one.
  if (h.size() >= kHistoryLimit) h.erase(h.begin(), h.begin() + kHistoryLimit / 2);
  h.emplace_back(type, line);
  if (g_echo && static_cast<int>(type) >= static_cast<int>(g_echoLevel)) {
    std::fprintf(stderr, "[%s] %s\n", TypeName(type), line.c_str());
  }
  if (lineReceived.HasSubscribers()) {
    std::string stack = DescribeLocation(where);
    lineReceived.Invoke(line, stack, type);
  }
}

void Console::SetEchoLevel(LogType minimum) { g_echoLevel = minimum; }
void Console::SetEchoEnabled(bool enabled) { g_echo = enabled; }
// This is the live store, not a copy: a later Write can reallocate it or drop its older half, so
// keep no iterators across a log call.
const std::vector<std::pair<LogType, std::string>>& Console::History() { return HistoryStore(); }
void Console::ClearHistory() { HistoryStore().clear(); }
bool Console::HistoryContains(std::string_view fragment, LogType type) {
  for (auto& [t, s] : HistoryStore())
    if (t == type && s.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
