// The game is killed at every write of a short career (NETKICK_KILL_AT_WRITE) and started
// again; after each restart the store must hold a state the career can be in: the balance is
// what was earned (the bot buys nothing), and a career position always comes with its payout.
//
// CI sweeps every third write of a one-match career; the long form (NETKICK_LONG=1 or
// NETKICK_KILL_SWEEP=full) sweeps every write of a three-match career (minutes).
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "engine/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"
#include "support/LongForm.h"
#include "support/Process.h"

using engine::PreferenceStore;
using netkick::testing::RunProcess;
using netkick::testing::TempDir;

namespace {

struct Saved {
  int balance = 0, earned = 0, pending = 0;
  // Where the career stands: the list position, the furthest match and the cleared matches.
  std::tuple<int, int, int, int, int> position;
};

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

Saved Read(const std::string& dir) {
  Saved s;
  EXPECT_TRUE(PreferenceStore::Open(dir + "/" + PreferenceStore::kFileName));
  s.balance = PreferenceStore::GetInt("current_coins");
  s.earned = PreferenceStore::GetInt("totalCoinsEarned");
  s.pending = PreferenceStore::GetInt("pending_coins");
  int cleared = 0;
  for (int t = 0; t < 8; ++t) cleared += Count(PreferenceStore::GetString(std::to_string(t) + "_matches"), "\"cleared\":true");
  s.position = {PreferenceStore::GetInt("tournamentId"), PreferenceStore::GetInt("matchId"),
                PreferenceStore::GetInt("lastUnlockedMatch"), PreferenceStore::GetInt("tournamentsWon"), cleared};
  PreferenceStore::Close();
  return s;
}

std::string Describe(const Saved& s) {
  auto [t, m, u, w, c] = s.position;
  return fmt::format("balance {}, earned {}, pending {}, position t{} m{} unlocked {} won {} cleared {}", s.balance,
                     s.earned, s.pending, t, m, u, w, c);
}

struct Outcome {
  long killAt = 0;
  bool finished = false;  // the career ran to its end: no write was left to kill at
  bool restarted = false;
  std::string output;
  std::string dir;
};

Outcome KillAndRestart(long killAt, int matches, const std::string& dir) {
  Outcome o{killAt, false, false, "", dir};
  const std::string app = NETKICK_APP_BINARY;
  auto run = RunProcess({app, "--headless", "--autoplay", "--matches", std::to_string(matches), "--seed", "1", "--data-dir", dir},
                        {"NETKICK_KILL_AT_WRITE=" + std::to_string(killAt)});
  o.finished = run.exitCode == 0;
  auto again = RunProcess({app, "--headless", "--frames", "30", "--data-dir", dir});
  o.restarted = again.exitCode == 0;
  o.output = again.output;
  return o;
}

TEST(CrashConsistency, AKillAtAnyWriteLeavesABalanceThatMatchesTheCareer) {
  const bool full = netkick::testing::FullKillSweep();
  const int matches = full ? 3 : 1;
  const long stride = full ? 1 : 3;
  const unsigned parallel = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));

  std::vector<std::unique_ptr<TempDir>> dirs;
  std::map<std::tuple<int, int, int, int, int>, std::pair<int, long>> coinsAt;  // position -> balance, kill point
  bool done = false;
  long killed = 0;
  for (long next = 1; !done && next < 5000;) {
    std::vector<std::future<Outcome>> batch;
    for (unsigned i = 0; i < parallel; ++i, next += stride) {
      dirs.push_back(std::make_unique<TempDir>());
      batch.push_back(std::async(std::launch::async, KillAndRestart, next, matches, dirs.back()->path()));
    }
    for (auto& f : batch) {
      Outcome o = f.get();
      SCOPED_TRACE(fmt::format("killed before write {}", o.killAt));
      if (o.finished) done = true;
      else ++killed;
      EXPECT_TRUE(o.restarted) << o.output.substr(0, 3000);
      EXPECT_EQ(o.output.find("not a readable preference store"), std::string::npos) << o.output.substr(0, 3000);
      Saved s = Read(o.dir);
      EXPECT_EQ(s.balance, s.earned) << Describe(s);
      EXPECT_EQ(s.pending, 0) << "owed coins are paid at the start: " << Describe(s);
      auto [it, fresh] = coinsAt.emplace(s.position, std::pair{s.balance, o.killAt});
      EXPECT_EQ(s.balance, it->second.first) << "the same position held another balance after the kill before write "
                                             << it->second.second << ": " << Describe(s);
    }
  }
  EXPECT_TRUE(done) << "the career never ran to its end";
  EXPECT_GT(killed, 5) << "too few kill points to mean anything";
  EXPECT_GE(coinsAt.size(), 2u) << "the sweep never saw the career move";
}

}  // namespace
