// Writes under a transaction reach the file together, when the outermost one ends.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/PreferenceDatabase.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"

using engine::PreferenceDatabase;
using engine::PreferenceStore;
using netkick::testing::TempDir;

TEST(PreferenceTransaction, WritesReachOtherReadersOnlyWhenTheOutermostTransactionEnds) {
  TempDir dir;
  const std::string file = dir.file(PreferenceStore::kFileName);
  ASSERT_TRUE(PreferenceStore::Open(file));
  PreferenceDatabase other(file);  // a second connection sees only what is committed
  {
    PreferenceStore::Transaction outer;
    PreferenceStore::SetInt("balance", 400);
    {
      PreferenceStore::Transaction inner;
      PreferenceStore::SetInt("earned", 400);
      PreferenceStore::Save();  // a flush inside waits for the commit
    }
    EXPECT_FALSE(other.Has("earned")) << "the inner end does not commit";
    EXPECT_EQ(PreferenceStore::GetInt("earned"), 400) << "the writer reads its own writes";
  }
  EXPECT_EQ(other.GetInt("balance"), 400);
  EXPECT_EQ(other.GetInt("earned"), 400);
  PreferenceStore::SetInt("after", 1);  // back to a commit per write
  EXPECT_EQ(other.GetInt("after"), 1);
  PreferenceStore::Close();
}

TEST(PreferenceTransaction, ClosingTheStoreInsideATransactionKeepsItsWrites) {
  TempDir dir;
  const std::string file = dir.file(PreferenceStore::kFileName);
  ASSERT_TRUE(PreferenceStore::Open(file));
  {
    PreferenceStore::Transaction t;
    PreferenceStore::SetInt("kept", 7);
    PreferenceStore::Close();
    ASSERT_TRUE(PreferenceStore::Open(file));
    EXPECT_EQ(PreferenceStore::GetInt("kept"), 7);
    PreferenceStore::SetInt("next", 8);  // the reopened store is not in the old transaction
  }
  PreferenceDatabase other(file);
  EXPECT_EQ(other.GetInt("next"), 8);
  PreferenceStore::Close();
}
