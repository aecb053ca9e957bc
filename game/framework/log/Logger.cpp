/*
 * Formats log lines for the console and, through one sink component, collects console lines for a
 * file. The front end only writes to the console; the sink hears those lines through lineReceived,
 * like any other console output, and OnLog adds them to a memory buffer. A routine started in
 * OnEnable flushes that buffer at intervals, and OnDestroy flushes what is left. Awake must run
 * first, since it picks the sink and sets the file path.
 */
#include "game/framework/log/Logger.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/Application.h"
#include "game/framework/log/BoundedTextFile.h"

namespace Tarnel {
namespace {

constexpr std::string_view kSaveFailed = "Não foi possivel salvar o log, adicionando ao buffer";

std::tm UtcNow() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  return utc;
}

}  // namespace

// ---------------------------------------------------------------- front end

std::string Logger::Prefix() {
  // Many lines share a second: format the stamp once per second.
  static std::time_t cachedAt = -1;
  static std::string cached;
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  if (now != cachedAt) {
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The tm fields count years from 1900 and months from 0, so a tm_year of 124 and a tm_mon of 0
    // print as 2024/01.
    cached = fmt::format("[{:04}/{:02}/{:02} {:02}:{:02}:{:02}] ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                         utc.tm_hour, utc.tm_min, utc.tm_sec);
    cachedAt = now;
  }
  return cached;
}

std::string Logger::FormatLine(std::string_view message, engine::LogType level) {
  const char* word = level == engine::LogType::Error ? "Error" : level == engine::LogType::Warning ? "Warning" : "Info";
  return fmt::format("{} {}: {}", Prefix(), word, message);
}

void Logger::Log(const Message& message, engine::LogType level, std::source_location where) {
  // Any level other than error or warning is folded into the plain one, so the console type and
  // the level word in the line agree.
  engine::LogType type = level == engine::LogType::Error || level == engine::LogType::Warning ? level : engine::LogType::Log;
  engine::Console::Write(type, FormatLine(message.text, type), where);
}

void Logger::LogWarning(const Message& message, std::source_location where) {
  Log(message, engine::LogType::Warning, where);
}

void Logger::LogError(const Message& message, std::source_location where) { Log(message, engine::LogType::Error, where); }

// ---------------------------------------------------------------- sink

engine::Event<const std::string&, const std::string&, engine::LogType>::Handler Logger::Handler() {
  // Awake and OnDestroy both build their handler here, so the one removed is bound to the same
  // method and object as the one added.
  return engine::Event<const std::string&, const std::string&, engine::LogType>::Handler::Bind<&Logger::OnLog>(this);
}

void Logger::Awake() {
  // A later logger returns before subscribing. IsSink stays false for it, so it starts no routine
  // and its destruction leaves the first sink running.
  if (instance && instance != this) {
    engine::Console::Warning("A second Logger was created; the first one keeps writing " + fullPath);
    return;
  }
  instance = this;
  path = engine::Application::persistentDataPath();
  fullPath = path.empty() ? std::string(kFileName) : path + "/" + kFileName;
  if (!path.empty()) engine::EnsureDirectory(path);
  buffer_.clear();
  // Listen first, so the line naming the file is the file's first entry.
  engine::Console::lineReceived += Handler();
  engine::Console::Log("Logando no arquivo: " + path);
}

void Logger::OnEnable() {
  if (IsSink()) StartRoutine(FlushEvery(logInterval));
}

void Logger::OnDestroy() {
  if (!IsSink()) return;
  // Unsubscribed before the last flush, so a warning from a failed write is not added to a buffer
  // that is about to go away.
  engine::Console::lineReceived -= Handler();
  Flush();
  instance = nullptr;
}

engine::Routine Logger::FlushEvery(float seconds) {
  for (;;) {
    // Flushing comes before the wait, so lines already buffered when the routine starts do not sit
    // through a whole interval.
    if (!buffer_.empty()) Flush();
    co_await engine::Wait::Seconds(seconds);
  }
}

void Logger::OnLog(const std::string& message, const std::string& stackTrace, engine::LogType type) {
  if (type == engine::LogType::Error || type == engine::LogType::Exception) {
    std::tm utc = UtcNow();
    // Converts to a 12-hour clock without an AM or PM mark: hour 0 prints as 12 and hour 15 as 03.
    // An error takes two entries, the stamped one here and then the message with its trace.
    int hour12 = utc.tm_hour % 12 == 0 ? 12 : utc.tm_hour % 12;
    AppendEntry(fmt::format("[{:02}:{:02}:{:02}] ERRO!: {}", hour12, utc.tm_min, utc.tm_sec, message));
    AppendEntry(fmt::format("{}: {}", message, stackTrace.empty() ? "at an unknown location" : stackTrace));
  } else {
    AppendEntry(message);
  }
}

void Logger::AppendEntry(std::string_view entry) {
  buffer_.append(entry);
  buffer_.push_back('\n');
  // Lines that cannot reach the file (no folder, full disk) must not grow without bound.
  if (static_cast<int64_t>(buffer_.size()) > maxFileSize) buffer_ = BoundedTextFile::SecondHalfOfLines(buffer_);
}

bool Logger::Flush() {
  if (!writeFiles || buffer_.empty()) return true;
  // Remembers how much is handed to the file, because a warning logged below can come back through
  // OnLog and lengthen the buffer. If 200 bytes were written and 90 arrived since, only the first
  // 200 are erased.
  const size_t written = buffer_.size();
  if (!AppendToFile(buffer_)) {
    engine::Console::Warning(kSaveFailed);
    // The buffer is kept, so the next flush tries the same lines again.
    return false;
  }
  // A failed trim only warns: the lines did reach the file, and keeping them would write them
  // twice.
  if (!HalveFileIfTooLarge()) engine::Console::Warning(kSaveFailed);
  // Lines logged while writing (the warning above) stay for the next flush.
  buffer_.erase(0, std::min(written, buffer_.size()));
  return true;
}

bool Logger::AppendToFile(std::string_view text) { return BoundedTextFile::Append(fullPath, text); }

bool Logger::HalveFileIfTooLarge() { return BoundedTextFile::HalveIfLarger(fullPath, maxFileSize); }

std::string Logger::GetLog() {
  std::string text;
  if (fullPath.empty() || !BoundedTextFile::ReadAll(fullPath, text)) return {};
  return text;
}

void Logger::ClearLog() {
  // The waiting lines go too, or the next flush would bring them back. The path is static, so the
  // file can be removed even after the sink is gone.
  if (instance) instance->buffer_.clear();
  if (fullPath.empty()) return;
  std::error_code ec;
  std::filesystem::remove(fullPath, ec);
}

}  // namespace Tarnel
