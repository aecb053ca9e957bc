// The headless career run as a player's device sees it: whole processes of the game with the
// autoplay bot, their save store between runs, a run killed in the middle of a match, and the
// same seed giving the same match lines.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

extern char** environ;

using engine::PreferenceStore;
using netkick::testing::RunProcess;
using netkick::testing::TempDir;

namespace {

std::vector<std::string> MatchLines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("match ", 0) == 0) lines.push_back(line);
  return lines;
}

netkick::testing::ProcessResult Play(const std::string& data, int matches, int seed) {
  return RunProcess({NETKICK_APP_BINARY, "--headless", "--autoplay", "--matches", std::to_string(matches), "--seed",
                     std::to_string(seed), "--data-dir", data});
}

// Reads the save store a run left behind, as the next run would.
struct SavedCareer {
  explicit SavedCareer(const std::string& data) {
    PreferenceStore::Open(data + "/" + PreferenceStore::kFileName);
    loaded = PreferenceStore::GetInt("Loaded");
    lastUnlocked = PreferenceStore::GetInt("lastUnlockedMatch");
    coins = PreferenceStore::GetInt("current_coins");
    matches0 = PreferenceStore::GetString("0_matches");
    integrity = PreferenceStore::CheckIntegrity();
    PreferenceStore::Close();
  }
  int loaded = 0, lastUnlocked = 0, coins = 0;
  std::string matches0, integrity;
};

// A game process whose output is read as it comes, until it is killed.
class Running {
 public:
  explicit Running(std::vector<std::string> args) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    fd_ = fds[0];
  }
  ~Running() {
    Kill();
    close(fd_);
  }
  // Reads until `text` has been printed or the time is up.
  bool WaitFor(const std::string& text, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (output_.find(text) == std::string::npos) {
      int left = static_cast<int>(std::chrono::duration<double, std::milli>(until - std::chrono::steady_clock::now()).count());
      if (left <= 0) return false;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, left) <= 0) return false;
      char buf[4096];
      ssize_t n = read(fd_, buf, sizeof buf);
      if (n <= 0) return false;
      output_.append(buf, static_cast<size_t>(n));
    }
    return true;
  }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string output_;
};

}  // namespace

TEST(CareerRun, AWonMatchIsSavedAndTheNextRunGoesOnFromIt) {
  TempDir data;
  auto first = Play(data.path(), 1, 2);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  auto lines = MatchLines(first.output);
  ASSERT_EQ(lines.size(), 1u) << first.output;
  // The first run is the tutorial match; after its serve lesson every point counts.
  EXPECT_TRUE(std::regex_search(lines[0], std::regex("tournament 1 \\(Beginners' Beach\\), match 1 \\(Round of 16\\), vs Tiago Brandão: 3-[0-2] won")))
      << lines[0];
  EXPECT_NE(first.output.find("ratio"), std::string::npos);
  SavedCareer saved(data.path());
  EXPECT_EQ(saved.loaded, 1);
  EXPECT_EQ(saved.lastUnlocked, 1);
  EXPECT_NE(lines[0].find("coins " + std::to_string(saved.coins)), std::string::npos) << lines[0];
  EXPECT_NE(saved.matches0.find(R"("matchId":0,"tourneyId":0,"matchNumber":0)"), std::string::npos);
  EXPECT_NE(saved.matches0.find(R"("matchNumber":1,"characterConfig":"luana","icon":)"), std::string::npos);

  // A new process starts at the title and goes on with the next match, through the menu.
  auto second = Play(data.path(), 1, 5);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  lines = MatchLines(second.output);
  ASSERT_EQ(lines.size(), 1u) << second.output;
  EXPECT_NE(lines[0].find("tournament 1 (Beginners' Beach), match 2 (Quarter Final), vs Luana Prado"), std::string::npos)
      << lines[0];
}

TEST(CareerRun, AKillInTheMiddleOfAMatchLosesNothingSavedBefore) {
  TempDir data;
  ASSERT_EQ(Play(data.path(), 1, 2).exitCode, 0);
  const SavedCareer before(data.path());
  {
    // Verbose, so the match camera's line says when the user has struck the ball.
    Running run({NETKICK_APP_BINARY, "--headless", "--autoplay", "--matches", "3", "--seed", "7", "--data-dir", data.path(),
                 "--verbose"});
    ASSERT_TRUE(run.WaitFor("Camera: OnPlayerHitBall", 60));  // the second match is under way
    run.Kill();
  }
  const SavedCareer after(data.path());
  EXPECT_EQ(after.integrity, "ok");
  EXPECT_EQ(after.loaded, 1);
  EXPECT_GE(after.lastUnlocked, before.lastUnlocked);
  EXPECT_GE(after.coins, before.coins);
  EXPECT_EQ(after.matches0.empty(), false);

  auto again = Play(data.path(), 1, 8);
  ASSERT_EQ(again.exitCode, 0) << again.output;
  auto lines = MatchLines(again.output);
  ASSERT_EQ(lines.size(), 1u) << again.output;
  EXPECT_NE(lines[0].find("match 2 (Quarter Final)"), std::string::npos) << lines[0];
}

TEST(CareerRun, OneSeedPlaysTheSameLines) {
  TempDir a, b;
  auto first = Play(a.path(), 1, 9);
  auto second = Play(b.path(), 1, 9);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(MatchLines(first.output), MatchLines(second.output));
  EXPECT_FALSE(MatchLines(first.output).empty());
}
