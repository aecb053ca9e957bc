/*
 * Runs the built game as a child process: a signal must end it through its own exit with the store
 * intact, and an unusable data folder must stop it starting.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

using engine::PreferenceStore;
using netkick::testing::RunProcess;
using netkick::testing::TempDir;

TEST(Interrupt, CtrlCEndsAHeadlessRunCleanly) {
  TempDir data;
  for (int sig : {SIGINT, SIGTERM}) {
    pid_t pid = fork();
    if (pid == 0) {
      execl(NETKICK_APP_BINARY, NETKICK_APP_BINARY, "--headless", "--autoplay", "--matches", "50", "--seed", "1",
            "--data-dir", data.path().c_str(), static_cast<char*>(nullptr));
      // Reached only if execl fails; _exit skips the exit handlers and buffers copied from the
      // test process.
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    kill(pid, sig);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the game";
    // 130 is 128 + 2, SIGINT's number; SIGTERM (15) must give it too, not 143.
    EXPECT_EQ(WEXITSTATUS(status), 130);
  }
  // Both runs shared this folder, so the store has been through two interruptions.
  ASSERT_TRUE(PreferenceStore::Open(data.file(PreferenceStore::kFileName)));
  EXPECT_EQ(PreferenceStore::CheckIntegrity(), "ok");
  PreferenceStore::Close();
}

TEST(Interrupt, ADataFolderThatCannotBeUsedStopsTheStart) {
  TempDir dir;
  std::ofstream(dir.file("file")) << "not a folder";
  // The second path needs a regular file as its parent folder.
  for (const std::string& bad : {dir.file("file"), dir.file("file/below")}) {
    auto r = RunProcess({NETKICK_APP_BINARY, "--headless", "--frames", "10", "--data-dir", bad});
    EXPECT_EQ(r.exitCode, 2) << bad << ": " << r.output;
    EXPECT_NE(r.output.find("the data folder '" + bad + "' cannot be used"), std::string::npos) << r.output;
  }
}
