// A writer process is killed at random instants; every write it reported must be in the store.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Console.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"

// posix_spawn is handed this, so the writer runs with the test's own environment.
extern char** environ;

using engine::PreferenceStore;
using netkick::testing::TempDir;

namespace {

// The writer's stdout, read as whole lines.
class Writer {
 public:
  // Starts prefs_writer with its stdout on a pipe; file and first become its two arguments, and
  // this side keeps the reading end.
  Writer(const std::string& file, long first) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string program = std::string(NETKICK_TEST_BIN_DIR) + "/prefs_writer";
    std::string start = std::to_string(first);
    char* argv[] = {program.data(), const_cast<char*>(file.c_str()), start.data(), nullptr};
    EXPECT_EQ(posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ), 0) << program;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its copy of the writing end. While that stays open, read never sees
    // the end of the pipe, and the loop in Kill would wait forever.
    close(fds[1]);
    fd_ = fds[0];
  }
  ~Writer() {
    // Covers a round that a failed ASSERT leaves early. After Kill pid_ is -1, which must not
    // reach kill(), where it means every process the test may signal.
    if (pid_ > 0) Kill();
    close(fd_);
  }

  // Waits for the first reported write (the store is open and writing) or a timeout.
  bool WaitForFirstLine(int timeoutMs) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (reported_.empty() && std::chrono::steady_clock::now() < until) {
      pollfd p{fd_, POLLIN, 0};
      // Short polls keep the deadline checked. Half a line leaves reported_ empty and the wait
      // goes on; the end of the pipe, from a writer that has exited, ends it.
      if (poll(&p, 1, 10) > 0 && !Drain()) break;
    }
    return !reported_.empty();
  }

  // Reaps the writer first and drains after: lines it wrote before dying are still in the pipe,
  // and with it gone the reads run to the end instead of blocking.
  void Kill() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    while (Drain()) {
    }
  }

  const std::vector<long>& reported() const { return reported_; }

 private:
  // Reads what is in the pipe; false at its end.
  bool Drain() {
    char buf[4096];
    ssize_t n = read(fd_, buf, sizeof buf);
    if (n <= 0) return false;
    pending_.append(buf, static_cast<size_t>(n));
    size_t nl;
    // Takes whole lines only. "12\n13\n1" reports 12 and 13 and leaves "1" in pending_ for the
    // next read.
    while ((nl = pending_.find('\n')) != std::string::npos) {
      reported_.push_back(std::stol(pending_.substr(0, nl)));
      pending_.erase(0, nl + 1);
    }
    return true;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  std::string pending_;
  std::vector<long> reported_;
};

// Mirrors the writer's choice of type: for 7, 7 % 3 is 1, so "v7" must hold the float 3.5.
void ExpectWritten(long i) {
  std::string key = "v" + std::to_string(i);
  switch (i % 3) {
    case 0: EXPECT_EQ(PreferenceStore::GetInt(key, -1), i) << key; break;
    case 1: EXPECT_EQ(PreferenceStore::GetFloat(key, -1), static_cast<float>(i) * 0.5f) << key; break;
    default: EXPECT_EQ(PreferenceStore::GetString(key), "value " + std::to_string(i)) << key; break;
  }
}

TEST(PreferenceStoreKillTest, NoReportedWriteIsLostWhenTheWriterIsKilled) {
  TempDir dir;
  const std::string file = dir.file(PreferenceStore::kFileName);
  std::mt19937 rng(20240611);
  long next = 0;
  long reportedTotal = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Writer writer(file, next);
    // Most rounds kill mid-write; every fifth kills while the store is still being opened
    // (first creation, or recovery of the last round's log).
    if (round % 5 == 4) {
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
    } else {
      ASSERT_TRUE(writer.WaitForFirstLine(5000)) << "the writer never reported a write";
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 15000));
    }
    writer.Kill();

    engine::Console::ClearHistory();
    ASSERT_TRUE(PreferenceStore::Open(file));
    EXPECT_FALSE(engine::Console::HistoryContains("PreferenceStore", engine::LogType::Error));
    for (long i : writer.reported()) ExpectWritten(i);
    if (!writer.reported().empty()) {
      // May be greater than the last reported value, as the kill can fall between the commit of
      // "last" and the printing of its line.
      EXPECT_GE(PreferenceStore::GetInt("last", -1), writer.reported().back());
      next = writer.reported().back() + 1;
    }
    reportedTotal += static_cast<long>(writer.reported().size());
    // Values 0 to next - 1 each have a key of their own; "last" and unreported writes only add to
    // the count.
    EXPECT_GE(static_cast<long>(PreferenceStore::Keys().size()), next);  // earlier rounds' values stay
    EXPECT_EQ(PreferenceStore::CheckIntegrity(), "ok");
    PreferenceStore::Close();
    if (HasFailure()) break;
  }
  // The 24 rounds that wait give at least one line each, so passing 30 takes rounds with several.
  EXPECT_GT(reportedTotal, 30) << "the writer should have been killed mid-write many times";
}

}  // namespace
