// A store the process may read but not write is read as it stands, and says it cannot save.
// Root may write anything, so the checks run in a child that has given root up.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"

using engine::PreferenceStore;
using netkick::testing::TempDir;

namespace {

// Runs `check` in a child process without root; its exit code (0 when every check held).
template <class F>
int InChildWithoutRoot(F check) {
  pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
    _exit(check());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST(PreferenceStoreReadOnly, AReadOnlyFolderOrFileIsReadAndRefusesWrites) {
  for (bool folderReadOnly : {true, false}) {
    SCOPED_TRACE(folderReadOnly ? "read-only folder" : "read-only file");
    TempDir dir;
    const std::string file = dir.file(PreferenceStore::kFileName);
    ASSERT_TRUE(PreferenceStore::Open(file));
    PreferenceStore::SetInt("current_coins", 1234);
    PreferenceStore::SetString("0_matches", "[]");
    PreferenceStore::Close();
    chmod(dir.path().c_str(), folderReadOnly ? 0555 : 0777);
    chmod(file.c_str(), 0444);
    int rc = InChildWithoutRoot([&] {
      PreferenceStore::Open(file);
      if (PreferenceStore::GetInt("current_coins") != 1234) return 1;  // the real career, not a fresh one
      if (PreferenceStore::GetString("0_matches") != "[]") return 2;
      if (PreferenceStore::CanSave()) return 3;
      PreferenceStore::SetInt("current_coins", 5);
      { PreferenceStore::Transaction t; PreferenceStore::SetInt("x", 1); }
      PreferenceStore::Save();
      if (PreferenceStore::GetInt("current_coins") != 1234) return 4;
      PreferenceStore::Close();
      return 0;
    });
    EXPECT_EQ(rc, 0);
    chmod(dir.path().c_str(), 0755);
    chmod(file.c_str(), 0644);
    ASSERT_TRUE(PreferenceStore::Open(file));
    EXPECT_EQ(PreferenceStore::GetInt("current_coins"), 1234);
    EXPECT_FALSE(PreferenceStore::HasKey("x"));
    PreferenceStore::Close();
  }
}

}  // namespace
