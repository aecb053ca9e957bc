#include <gtest/gtest.h>

#include "CareerFixture.h"
#include "game/persistence/PersistenceManager.h"

using engine::PreferenceStore;
using netkick::testing::CareerTest;

class TournamentConfigTest : public CareerTest {
 protected:
  // The designer's states, then the saved ones on top, as at the next start.
  void ResetAndLoad(TournamentConfig& t) {
    t.ResetValues();
    t.LoadMatches();
  }
};

TEST_F(TournamentConfigTest, AFirstStartReadsEverythingLockedAndSelectsTheFirstMatch) {
  career->CheckUnlocked();
  for (TournamentConfig* t : career->tournaments) {
    EXPECT_FALSE(t->tournamentCleared);
    EXPECT_FALSE(t->tournamentUnlocked);
    for (const MatchConfig& m : t->matches) EXPECT_EQ(m.unlocked, m.unlockedByDefault);
  }
  // The loader only finds the saved match; making it current is the level flow's.
  MatchConfig* saved = career->CheckLastClearedMatch();
  EXPECT_EQ(saved, &M(0));
  EXPECT_EQ(LevelManager::Career().currentMatch, nullptr);
  LevelManager::SetCurrentMatch(saved, career.get());
  EXPECT_EQ(LevelManager::Career().currentMatch, &M(0));
  EXPECT_EQ(LevelManager::Career().currentTournament, &T(0));
  EXPECT_EQ(LevelManager::Career().currentEnemy, M(0).characterConfig);
  EXPECT_TRUE(engine::Console::HistoryContains("----- CheckLastClearedMatch: lastUnlocked: 0", engine::LogType::Log));
}

TEST_F(TournamentConfigTest, FlagsAreWrittenOnlyAsTheRulesSay) {
  T(1).SaveClear(false);
  EXPECT_FALSE(PreferenceStore::HasKey("1_cleared"));
  T(1).SaveClear(true);
  EXPECT_EQ(PreferenceStore::GetInt("1_cleared"), 1);

  PreferenceStore::SetInt("currentTournamentID", 2);
  career->SetTournamentID(1);  // not above the saved one: the save stays, the copy follows it
  EXPECT_EQ(PreferenceStore::GetInt("currentTournamentID"), 2);
  EXPECT_EQ(career->currentTournament, 2);
  career->SetTournamentID(3);
  EXPECT_EQ(PreferenceStore::GetInt("currentTournamentID"), 3);

  // Unlocking a tournament opens its own first match and keeps that through the next reload.
  T(2).matches[0].unlocked = false;
  T(2).UnlockTournament(true);
  EXPECT_EQ(PreferenceStore::GetInt("2_unlocked"), 1);
  career->CheckUnlocked();
  EXPECT_TRUE(T(2).tournamentUnlocked);
  EXPECT_TRUE(T(2).matches[0].unlocked);
}

TEST_F(TournamentConfigTest, UnlockMatchOpensTheMatchAndTheOneAfterThePrevious) {
  TournamentConfig& t = T(0);
  t.UnlockMatch(0);  // no match has id -1: only match 0 changes
  EXPECT_TRUE(t.matches[0].unlocked);
  EXPECT_FALSE(t.matches[1].unlocked);
  t.UnlockMatch(2);
  EXPECT_TRUE(t.matches[2].unlocked);
  t.matches[2].unlocked = false;
  t.matches[1].nextMatch = {&t.matches[2]};
  t.matches[2].matchId = 7;  // only nextMatch[0] of match 1 can open it now
  t.UnlockMatch(2);
  EXPECT_TRUE(t.matches[2].unlocked);
}

TEST_F(TournamentConfigTest, TheMatchListIsSavedWholeAndReadBackLeniently) {
  TournamentConfig& t = T(1);
  t.matches[1].cleared = true;
  t.matches[2].unlocked = true;
  t.SaveMatches();
  const std::string saved = PreferenceStore::GetString("1_matches");
  EXPECT_EQ(saved.rfind(R"([{"isTutorial":false,"matchId":0,"tourneyId":1,"matchNumber":4,"characterConfig":"opponent4",)", 0), 0u) << saved;
  EXPECT_NE(saved.find(R"("nextMatch":[{"isTutorial":false,"matchId":1,"tourneyId":1,"matchNumber":5,)"), std::string::npos);
  EXPECT_NE(saved.find(R"("type":1,"matchType":"Final")"), std::string::npos);

  ResetAndLoad(t);
  EXPECT_TRUE(t.matches[1].cleared);
  EXPECT_TRUE(t.matches[2].unlocked);
  EXPECT_FALSE(t.matches[3].unlocked);
  EXPECT_TRUE(engine::Console::HistoryContains("-----++++ Loaded Match:{", engine::LogType::Log));

  struct Case {
    const char* text;
    bool cleared1, unlocked2;
    const char* log;
  } cases[] = {
      // Only the four members count; others may be missing or anything.
      {R"([{"matchId":1,"tourneyId":1,"cleared":true,"unlocked":true}])", true, false, nullptr},
      // Another tournament's entries change nothing.
      {R"([{"matchId":1,"tourneyId":0,"cleared":true,"unlocked":true}])", false, false, nullptr},
      // A later equal entry wins.
      {R"([{"matchId":2,"tourneyId":1,"cleared":false,"unlocked":true},{"matchId":2,"tourneyId":1,"cleared":false,"unlocked":false}])",
       false, false, nullptr},
      // Broken entries are skipped, the good ones still count.
      {R"([{"matchId":"1","tourneyId":1,"cleared":true,"unlocked":true},7,{"matchId":2,"tourneyId":1,"cleared":false,"unlocked":true}])",
       false, true, "entry 0 of '1_matches' lacks matchId"},
      {R"({"matchId":1})", false, false, "the match list saved under '1_matches' is not a list"},
      {R"([{"matchId":1,)", false, false, "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::Console::ClearHistory();
    PreferenceStore::SetString("1_matches", c.text);
    ResetAndLoad(t);
    EXPECT_EQ(t.matches[1].cleared, c.cleared1);
    EXPECT_EQ(t.matches[2].unlocked, c.unlocked2);
    if (c.log) {
      EXPECT_TRUE(engine::Console::HistoryContains(c.log, engine::LogType::Warning) ||
                  engine::Console::HistoryContains(c.log, engine::LogType::Error));
    }
  }
}
