/*
 * Checks that Repair moves a saved career position outside the loaded career to the nearest valid
 * value, returning one change and logging one warning for it, and leaves valid and absent keys as
 * they are. Each case starts from an emptied preference store holding a single key, so the change
 * count of 0 or 1 belongs to that key alone.
 */
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/progression/SavedCareerCheck.h"
#include "support/EngineFixture.h"
#include "CareerFixture.h"

using engine::PreferenceStore;

namespace {

class SavedCareerCheckTest : public netkick::testing::EngineTest {};

TEST_F(SavedCareerCheckTest, ImpossiblePositionsMoveToTheNearestOneThatExists) {
  auto career = netkick::testing::CareerFrom(netkick::testing::CareerJson(3));  // match numbers 0..11
  // The upper limits differ by key: tournamentId may reach 3, one past the last index 2, while
  // matchId stops at 3 because a tournament here has four matches. tournamentsWon 40 stays
  // although the career has three tournaments; only the negative count is corrected.
  struct Case {
    const char* key;
    int saved, expected;
  } cases[] = {
      {"tournamentId", 99, 3}, {"tournamentId", -5, 0}, {"tournamentId", 3, 3},  // 3: the career is over
      {"currentTournamentID", 1000, 3},
      {"matchId", 99, 3},        {"matchId", -3, 0},     {"matchId", 2, 2},
      {"lastUnlockedMatch", 123456, 11}, {"lastUnlockedMatch", -7, 0}, {"lastUnlockedMatch", 5, 5},
      {"tournamentsWon", -1, 0},  {"tournamentsWon", 40, 40},
  };
  for (const Case& c : cases) {
    PreferenceStore::DeleteAll();
    PreferenceStore::SetInt(c.key, c.saved);
    auto changes = SavedCareerCheck::Repair(*career);
    EXPECT_EQ(PreferenceStore::GetInt(c.key), c.expected) << c.key << " " << c.saved;
    EXPECT_EQ(changes.size(), c.saved == c.expected ? 0u : 1u) << c.key << " " << c.saved;
    if (c.saved != c.expected) {
      EXPECT_TRUE(engine::Console::HistoryContains(fmt::format("Saved career: '{}' was {}", c.key, c.saved), engine::LogType::Warning));
    }
  }
  PreferenceStore::DeleteAll();
  EXPECT_TRUE(SavedCareerCheck::Repair(*career).empty());
  EXPECT_TRUE(PreferenceStore::Keys().empty()) << "absent keys stay absent";
}

}  // namespace
