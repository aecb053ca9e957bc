// The balance mode: the per-match stats lines it reads, the table it sums them into, and a
// small real run whose table a fixed seed repeats.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "app/AutoplayBot.h"
#include "app/Balance.h"
#include "app/CommandLine.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

using netkick::app::BalanceRun;
using netkick::app::FormatBalanceReport;
using netkick::app::MatchRecord;
using netkick::app::ParseStatsLine;
using netkick::testing::RunProcess;
using netkick::testing::TempDir;

namespace {

// Builds a record whose points are the sum of both sides' serves, so the totals cannot disagree: 4
// own and 2 opposing serves make 6 points. The serve count follows own, and the duration is a
// constant 40.
MatchRecord Match(int t, int round, bool won, int ownWon, int own, int oppWon, int opp, int hits) {
  MatchRecord m;
  m.tournament = t, m.match = round, m.won = won;
  m.ownServeWon = ownWon, m.ownServe = own, m.oppServeWon = oppWon, m.oppServe = opp;
  m.points = own + opp, m.hits = hits, m.serves = own, m.seconds = 40;
  return m;
}

// The table's lines from "bot skill" on: what a run prints on standard output.
std::string Table(const std::string& output) {
  // Cutting at the heading keeps whatever a run prints earlier out of the comparison. Without a
  // heading the result is empty, and the caller's search for a row then fails instead of two empty
  // tables passing as equal.
  auto at = output.find("bot skill");
  return at == std::string::npos ? std::string() : output.substr(at);
}

}  // namespace

TEST(BalanceTest, StatsLinesAreReadFieldByFieldAndBrokenOnesAreSkipped) {
  auto m = ParseStatsLine(
      "stats tournament=3 match=2 won=1 points=6 own_serve=2/3 opp_serve=2/3 hits=19 opp_net=1 opp_out=2 opp_drop=0 "
      "serve_faults=1/3 seconds=51.5");
  // Stops here on a rejected line, since the checks below dereference the result.
  ASSERT_TRUE(m);
  EXPECT_EQ(m->tournament, 3);
  EXPECT_EQ(m->match, 2);
  EXPECT_TRUE(m->won);
  EXPECT_EQ(m->ownServeWon, 2);
  EXPECT_EQ(m->oppServe, 3);
  EXPECT_EQ(m->hits, 19);
  EXPECT_EQ(m->oppOut, 2);
  EXPECT_EQ(m->serveFaults, 1);
  EXPECT_FLOAT_EQ(m->seconds, 51.5f);
  // Four ways to be broken: a line of another kind, a line that ends before the remaining fields,
  // a word where a number belongs, and a won/played pair without its slash.
  for (const char* broken : {"match 1: tournament 1 ... 3-0 won", "stats tournament=1 match=1 won=1",
                             "stats tournament=x match=1 won=1 points=6 own_serve=2/3 opp_serve=2/3 hits=19 opp_net=1 opp_out=2 "
                             "opp_drop=0 serve_faults=1/3 seconds=5",
                             "stats tournament=1 match=1 won=1 points=6 own_serve=2 opp_serve=2/3 hits=19 opp_net=1 opp_out=2 "
                             "opp_drop=0 serve_faults=1/3 seconds=5"})
    EXPECT_FALSE(ParseStatsLine(broken)) << broken;
}

TEST(BalanceTest, TheTableSumsPerTournamentAndRoundWhateverOrderTheRunsEnded) {
  // The default hand's games are split over two runs, so its row is right only if runs are added
  // together. The 0.9 hand has 0 opposing serves, so its table is formatted with a zero total
  // there.
  std::vector<BalanceRun> runs = {
      {"default", 1, 1, {Match(1, 1, true, 3, 4, 1, 2, 24), Match(1, 2, false, 0, 2, 1, 3, 10)}, false},
      {"default", 1, 2, {Match(1, 1, false, 1, 3, 1, 3, 18)}, false},
      {"0.9", 1, 1, {Match(1, 1, true, 3, 3, 0, 0, 9)}, false},
  };
  // The opponent's serve figure counts points won against the serve, 1 + 1 + 1 = 3 of 8, so the
  // servers themselves took the other 5. That gives (4 + 5) / 17 = 52.9 percent, and 52 / 17 =
  // 3.06 hits per point.
  const std::string table = FormatBalanceReport(runs, {"default", "0.9"});
  // Tournament 1 for the default hand: 3 games, 1 won; own serves 4 of 9, opponent's 3 of 8;
  // servers won 4 + 5 of 17 points; 52 hits over 17 points.
  EXPECT_NE(table.find("T1               3   33.3    44.4    37.5    52.9   3.06"), std::string::npos) << table;
  // Round 1 was played once in each default run and won in one of them, hence 2 games and 50.0.
  EXPECT_NE(table.find("  round 1        2   50.0"), std::string::npos) << table;
  EXPECT_NE(table.find("bot skill 0.9"), std::string::npos);
  EXPECT_LT(table.find("bot skill default"), table.find("bot skill 0.9"));  // in the order asked for
  // Only the runs are reversed; the list of skills keeps its order, so the text must match
  // character for character.
  std::reverse(runs.begin(), runs.end());
  EXPECT_EQ(FormatBalanceReport(runs, {"default", "0.9"}), table);
}

TEST(BalanceTest, TheBotsSkillSpansItsHandAndTheMiddleIsTheUsualOne) {
  using Bot = netkick::app::AutoplayBot;
  // A default-constructed hand is the usual one, and skill 0.5 has to reproduce it; changing the
  // defaults or the scale alone breaks this.
  const Bot::Hand usual, middle = Bot::HandOfSkill(0.5f), best = Bot::HandOfSkill(1), worst = Bot::HandOfSkill(0);
  EXPECT_FLOAT_EQ(middle.mistakeRate, usual.mistakeRate);
  EXPECT_FLOAT_EQ(middle.serveMistakeRate, usual.serveMistakeRate);
  EXPECT_FLOAT_EQ(middle.reactionMax, usual.reactionMax);
  // Full skill must reach exactly zero mistakes, so these compare without a float tolerance.
  EXPECT_EQ(best.mistakeRate, 0);
  EXPECT_EQ(best.serveMistakeRate, 0);
  EXPECT_GT(worst.mistakeRate, usual.mistakeRate);
  EXPECT_GT(worst.reactionMax, usual.reactionMax);
}

TEST(BalanceTest, TheCommandLineTakesSkillsAndTournamentRanges) {
  // A single tournament sets first and last to the same number, and both stay 0 when none is
  // given. A lone "default" outside the balance mode adds no skill, whereas in a balance list it
  // counts as an entry, so "default,0.2,0.9" gives 3.
  struct Case {
    std::vector<const char*> args;
    const char* error;  // part of the message, or "" when accepted
    int first, last;
    size_t skills;
  } cases[] = {
      {{"--balance", "--tournament", "3-5", "--bot-skill", "default,0.2,0.9"}, "", 3, 5, 3},
      {{"--balance", "--tournament", "all"}, "", 1, 12, 0},
      {{"--autoplay", "--tournament", "4", "--bot-skill", "0.75"}, "", 4, 4, 1},
      {{"--autoplay", "--bot-skill", "default"}, "", 0, 0, 0},
      {{"--autoplay", "--bot-skill", "1.5"}, "--bot-skill expects numbers from 0 to 1", 0, 0, 0},
      {{"--autoplay", "--bot-skill", "0.2,0.9"}, "one value outside --balance", 0, 0, 0},
      {{"--autoplay", "--tournament", "2-3"}, "one tournament outside --balance", 0, 0, 0},
      {{"--balance", "--tournament", "0"}, "tournaments count from 1", 0, 0, 0},
      {{"--balance", "--tournament", "5-2"}, "expects T, A-B or all", 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The program name fills argv[0], as it does in a real start.
    std::vector<const char*> argv = {"netkick"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    auto r = netkick::app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    SCOPED_TRACE(c.args.back());
    if (*c.error) {
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
      // A refused line is judged by its message alone; the numbers in those rows are not compared.
      continue;
    }
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.options.tournamentFirst, c.first);
    EXPECT_EQ(r.options.tournamentLast, c.last);
    EXPECT_EQ(r.options.botSkills.size(), c.skills);
  }
}

TEST(BalanceTest, AFixedSeedPrintsTheSameTable) {
  // Each run gets its own data folder, so the first leaves nothing for the second to pick up. Two
  // jobs for two seeds let the games overlap, and the order in which they finish must not show in
  // the table.
  auto run = [] {
    TempDir work;
    return RunProcess({NETKICK_APP_BINARY, "--balance", "--tournament", "2", "--seeds", "2", "--seed", "7", "--matches", "1",
                       "--jobs", "2", "--data-dir", work.path()});
  };
  auto first = run(), second = run();
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const std::string table = Table(first.output);
  EXPECT_NE(table.find("T2 "), std::string::npos) << first.output;
  EXPECT_NE(table.find("  round 1        2 "), std::string::npos) << table;  // one game per seed
  EXPECT_EQ(Table(second.output), table);
}
