/*
 * Follows console lines on their way into the log file. A logger collects them in a memory buffer,
 * appends the buffer to the file every 30 seconds of game time or when it is destroyed, and cuts
 * the file once it passes its limit. The cases move time by StepSeconds and compare the buffer
 * with the file, which shows whether a line is still waiting, written or lost. Log path and size
 * limit are static, so they are reached without an instance.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/framework/log/Logger.h"
#include "support/EngineFixture.h"

using Tarnel::Logger;
using netkick::testing::EngineTest;

namespace {

// A final newline adds no empty entry, and a last line without one is still returned; empty lines
// in between are kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return lines;
}

bool Contains(const std::string& haystack, const std::string& needle) { return haystack.find(needle) != std::string::npos; }

class LoggerTest : public EngineTest {
 protected:
  Logger* CreateLogger() {
    engine::SceneObject* o = engine::CreateObject("Logger");
    engine::DontDestroyOnLoad(o);
    return o->AddComponent<Logger>();
  }
  // Its length depends on the data folder, so the size case has to work it out and cannot use a
  // fixed number.
  std::string FirstEntry() const { return "Logando no arquivo: " + dataDir() + "\n"; }
  std::string LogPath() const { return dataDir() + "/log.txt"; }
  // Quarter-second frames are exact in binary, and the extra one carries the time past the target:
  // 31 gives 125 frames, or 31.25 s.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 4) + 1, 0.25f); }
};

}  // namespace

TEST(LoggerFrontEndTest, LinesCarryTheUniversalTimeAndTheirLevelWord) {
  struct Case {
    engine::LogType level;
    // Assert and Exception do not keep their own level: both are written as Log with the word
    // Info.
    engine::LogType written;
    const char* word;
  } cases[] = {{engine::LogType::Log, engine::LogType::Log, "Info"},
               {engine::LogType::Warning, engine::LogType::Warning, "Warning"},
               {engine::LogType::Error, engine::LogType::Error, "Error"},
               {engine::LogType::Assert, engine::LogType::Log, "Info"},
               {engine::LogType::Exception, engine::LogType::Log, "Info"}};
  for (const Case& c : cases) {
    // Each row must add exactly one line, so the lines of the row before are cleared.
    engine::Console::ClearHistory();
    Logger::Log(42, c.level);
    ASSERT_EQ(engine::Console::History().size(), 1u);
    auto [type, line] = engine::Console::History().back();
    EXPECT_EQ(type, c.written) << c.word;
    std::regex shape(R"(\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\]  )" + std::string(c.word) + ": 42");
    EXPECT_TRUE(std::regex_match(line, shape)) << line;
  }
}

TEST_F(LoggerTest, FileStartsWithTheLineNamingIt) {
  CreateLogger();
  EXPECT_EQ(Logger::fullPath, LogPath());
  // Read without a Step, so creating the logger alone already writes the first entry.
  EXPECT_EQ(Logger::GetLog(), FirstEntry());
}

TEST_F(LoggerTest, ErrorReachesTheFileAsTheErrorLineAndTheLineWithItsTrace) {
  CreateLogger();
  Logger::LogError("boom");
  // Must stay directly below the LogError call: the trace is expected to name that line.
  const int line = __LINE__ - 1;
  StepSeconds(31);
  std::vector<std::string> lines = Lines(Logger::GetLog());
  // The file's first entry, the error line and the line with the trace.
  ASSERT_EQ(lines.size(), 3u);
  std::string front = engine::Console::History().back().second;  // "[date time]  Error: boom"
  ASSERT_TRUE(Contains(front, "]  Error: boom"));
  // The console line is placed inside a pattern, so its brackets and slashes are escaped first.
  // The time in front of it is on a 12-hour clock, 01 to 12, and only its shape can be checked.
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(\[(0[1-9]|1[0-2]):\d\d:\d\d\] ERRO!: )" +
                                                       std::regex_replace(front, std::regex(R"([\[\]/])"), R"(\$&)"))))
      << lines[1];
  EXPECT_EQ(lines[2].rfind(front + ": at ", 0), 0u) << lines[2];
  EXPECT_TRUE(Contains(lines[2], "LoggerTest.cpp:" + std::to_string(line))) << lines[2];
}

TEST_F(LoggerTest, LinesAreBatchedEveryThirtySecondsOfGameTime) {
  CreateLogger();
  engine::Console::Log("first");
  // 29.25 s, just before the flush; the next call brings the total to 31.5 s.
  StepSeconds(29);
  EXPECT_FALSE(Contains(Logger::GetLog(), "first"));
  StepSeconds(2);
  EXPECT_TRUE(Contains(Logger::GetLog(), "first\n"));
}

TEST_F(LoggerTest, NothingIsFlushedWhileTheGameIsPaused) {
  Logger* logger = CreateLogger();
  engine::Time::SetTimeScale(0);
  engine::Console::Log("while paused");
  // Two minutes of frames at scale 0 add no game time, so the line stays in the buffer.
  StepSeconds(120);
  EXPECT_EQ(Logger::GetLog(), FirstEntry());
  EXPECT_TRUE(Contains(logger->buffer(), "while paused"));
  engine::Time::SetTimeScale(1);
  StepSeconds(31);
  EXPECT_TRUE(Contains(Logger::GetLog(), "while paused\n"));
  EXPECT_TRUE(logger->buffer().empty());
}

TEST_F(LoggerTest, DestroyedLoggerWritesWhatIsLeftAndStopsListening) {
  Logger* logger = CreateLogger();
  engine::Console::Log("last words");
  // Far fewer than 30 seconds have passed, so the destruction itself must write the line.
  engine::Destroy(&logger->gameObject());
  Step();
  EXPECT_TRUE(Contains(Logger::GetLog(), "last words\n"));
  engine::Console::Log("after");
  EXPECT_EQ(Logger::instance, nullptr);
  EXPECT_FALSE(Contains(Logger::GetLog(), "after"));
}

TEST_F(LoggerTest, ASecondLoggerAddsNoSecondCopyOfEachLine) {
  CreateLogger();
  Logger* second = CreateLogger();
  // Only the first logger listens to the console; two would write each line twice.
  EXPECT_FALSE(second->IsSink());
  engine::Console::Log("once");
  StepSeconds(31);
  std::vector<std::string> lines = Lines(Logger::GetLog());
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "once"), 1);
}

TEST_F(LoggerTest, FileIsHalvedByLinesOnlyWhenItPassesTheLimit) {
  struct Case {
    // The limit itself is still allowed; one byte more triggers the cut.
    int64_t sizeAfterAppend;
    bool halved;
  } cases[] = {{Logger::maxFileSize, false}, {Logger::maxFileSize + 1, true}};
  for (const Case& c : cases) {
    // Lines of 100 bytes, then one shorter line, so the first flush lands on the size wanted.
    int64_t before = c.sizeAfterAppend - static_cast<int64_t>(FirstEntry().size());
    // Neighbouring lines use different letters, so a cut at the wrong line would show in the
    // comparison.
    std::string text;
    while (static_cast<int64_t>(text.size()) + 100 <= before) text += std::string(99, 'a' + text.size() / 100 % 26) + "\n";
    text += std::string(before - text.size() - 1, 'z') + "\n";
    { std::ofstream(LogPath(), std::ios::binary | std::ios::trunc) << text; }
    std::vector<std::string> all = Lines(text + FirstEntry());

    Logger* logger = CreateLogger();
    std::string now = Logger::GetLog();
    if (c.halved) {
      // With an odd number of lines the larger half stays: of 5 lines, 2 are dropped and 3 kept.
      std::vector<std::string> kept(all.begin() + all.size() / 2, all.end());
      EXPECT_EQ(Lines(now), kept);
      EXPECT_LT(static_cast<int64_t>(now.size()), Logger::maxFileSize / 2 + 200);
    } else {
      EXPECT_EQ(static_cast<int64_t>(now.size()), c.sizeAfterAppend);
    }
    // Destroyed at once, because a logger made for the next row while this one lived would not be
    // the one that writes.
    engine().DestroyImmediate(&logger->gameObject());
  }
}

TEST_F(LoggerTest, FailedAppendKeepsTheLinesForTheNextFlush) {
  std::filesystem::create_directory(LogPath());  // a folder where the file should be
  Logger* logger = CreateLogger();
  engine::Console::Log("kept");
  StepSeconds(31);
  EXPECT_TRUE(engine::Console::HistoryContains("Não foi possivel salvar o log, adicionando ao buffer", engine::LogType::Warning));
  // The failed lines keep their order, with the first entry still at the front.
  EXPECT_EQ(logger->buffer().rfind(FirstEntry(), 0), 0u);
  EXPECT_TRUE(Contains(logger->buffer(), "\nkept\n"));
  // With the folder gone, the next flush can create the file.
  std::filesystem::remove(LogPath());
  StepSeconds(31);
  std::string file = Logger::GetLog();
  EXPECT_EQ(file.rfind(FirstEntry(), 0), 0u);
  EXPECT_TRUE(Contains(file, "\nkept\n"));
  // The warning went through the console, which the logger listens to, so it waits in the buffer
  // and is written too.
  EXPECT_TRUE(Contains(file, "Não foi possivel salvar o log"));
  EXPECT_TRUE(logger->buffer().empty());
}

TEST_F(LoggerTest, UnwritableLinesNeverGrowPastTheFileLimitInMemory) {
  std::filesystem::create_directory(LogPath());
  Logger* logger = CreateLogger();
  const std::string big(10000, 'x');
  // No Step runs in the loop, so no timed flush takes place and the limit must be kept while lines
  // arrive.
  for (int i = 0; i < 1200; ++i) engine::Console::Log(big);  // 12 MB
  EXPECT_LE(static_cast<int64_t>(logger->buffer().size()), Logger::maxFileSize);
  // Together with the upper bound this shows that only part of the lines is dropped, not the whole
  // buffer.
  EXPECT_GT(logger->buffer().size(), 5'000'000u);
}
