#pragma once
// The balance mode: many headless bot careers at once, one child process per seed (and
// tournament, and bot skill), each printing a stats line per match (MatchStats); the lines are
// gathered and summed into one table per bot skill, tournament and round. The children are
// seeded, so the same command prints the same table however the runs interleave.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace netkick::app {

struct Options;

struct MatchRecord {
  int tournament = 0, match = 0;  // from 1
  bool won = false;
  int points = 0, ownServeWon = 0, ownServe = 0, oppServeWon = 0, oppServe = 0, hits = 0;
  int oppNet = 0, oppOut = 0, oppDrop = 0, serveFaults = 0, serves = 0;
  float seconds = 0;
};

// One child's run: the bot skill it played with ("default" or a number), the tournament it
// started at (0: a fresh career) and what it printed.
struct BalanceRun {
  std::string skill;
  int startTournament = 0;
  uint64_t seed = 0;
  std::vector<MatchRecord> matches;
  bool careerFinished = false;  // the career's last final was won
};

std::optional<MatchRecord> ParseStatsLine(const std::string& line);

// The table, in a fixed order (skill as given, tournament, round) with fixed precision.
std::string FormatBalanceReport(const std::vector<BalanceRun>& runs, const std::vector<std::string>& skills);

// Win rate per tournament, one line per skill, over the target band; false when not written.
bool WriteBalancePlot(const std::vector<BalanceRun>& runs, const std::vector<std::string>& skills, const std::string& path);

int RunBalance(const Options& options, const char* argv0);

}  // namespace netkick::app
