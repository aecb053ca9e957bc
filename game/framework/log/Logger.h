#pragma once
// The game's log: a front end that stamps its lines with the universal time and a level word,
// and a file sink that copies every console line into "log.txt" in the data folder.
//
// The sink keeps lines in memory and appends them every 30 s of game time (never while the game
// is paused), once more when it is destroyed, and halves the file by lines once it passes
// 10 MiB. Only one sink runs at a time; the front end works with or without it.
#include <fmt/format.h>

#include <concepts>
#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/platform/WebPlatform.h"

namespace Tarnel {

class Logger : public engine::Component {
 public:
  static constexpr bool writeFiles = true;
  // In the browser every save copies the changed log to the page's storage too: kept small there.
  static constexpr int64_t maxFileSize = engine::web::kInBrowser ? 1048576 : 10485760;
  static constexpr const char* kFileName = "log.txt";
  static inline float logInterval = 30;
  static inline std::string path;
  static inline std::string fullPath;
  static inline Logger* instance = nullptr;

  // Anything with a text form can be logged.
  struct Message {
    std::string text;
    Message(std::string_view t) : text(t) {}
    Message(const std::string& t) : text(t) {}
    Message(const char* t) : text(t ? t : "null") {}
    template <class T>
      requires(!std::convertible_to<const T&, std::string_view>)
    Message(const T& value) : text(fmt::format("{}", value)) {}
  };

  // Front end. An error level writes an error line, a warning level a warning line, any other an
  // info line; the console keeps the caller's source location as the line's trace.
  static void Log(const Message& message, engine::LogType level = engine::LogType::Log,
                  std::source_location where = std::source_location::current());
  static void LogWarning(const Message& message, std::source_location where = std::source_location::current());
  static void LogError(const Message& message, std::source_location where = std::source_location::current());

  // "[yyyy/MM/dd HH:mm:ss] " in universal time, and the full front-end line for a level.
  static std::string Prefix();
  static std::string FormatLine(std::string_view message, engine::LogType level);

  // The log file as it is on disk (the lines not yet flushed are not in it).
  static std::string GetLog();
  // Empties the log file and the lines waiting to be written.
  static void ClearLog();

  // Kept for call sites of the special-round traces; they write nothing.
  static void SpecialLog(std::string_view) {}
  static void SpecialRoundsLog(std::string_view) {}

  // The console-line callback of the sink.
  void OnLog(const std::string& message, const std::string& stackTrace, engine::LogType type);
  // Appends the waiting lines to the file now; true when they reached it.
  bool Flush();
  const std::string& buffer() const { return buffer_; }
  bool IsSink() const { return instance == this; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine FlushEvery(float seconds);
  void AppendEntry(std::string_view entry);
  static bool AppendToFile(std::string_view text);
  static bool HalveFileIfTooLarge();
  engine::Event<const std::string&, const std::string&, engine::LogType>::Handler Handler();

  std::string buffer_;
};

}  // namespace Tarnel
