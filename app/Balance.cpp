/*
 * Measures the game's difficulty by running many headless autoplay games as child processes and
 * summing their results. RunBalance lists the runs by skill, seed and tournament, and a pool of
 * threads starts one child for each through RunChild. ParseStatsLine turns the children's output
 * into match records kept in their run. Once all threads have joined, FormatBalanceReport prints
 * the tables and WriteBalancePlot draws the win rates, both adding records up through Sum.
 */
#include "app/Balance.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include <fmt/format.h>

#include "app/CommandLine.h"
#include "engine/render/Bitmap.h"

extern char** environ;

namespace netkick::app {
namespace {

// "12/30" into its two numbers.
bool Fraction(const std::string& v, int& a, int& b) { return std::sscanf(v.c_str(), "%d/%d", &a, &b) == 2; }

// Totals over any group of matches. Raw counts are kept and divided only when printed, so a long
// match weighs more than a short one in the point percentages.
struct Sum {
  int matches = 0, wins = 0, points = 0, ownServeWon = 0, ownServe = 0, oppServeWon = 0, oppServe = 0, hits = 0;
  int oppNet = 0, oppOut = 0, oppDrop = 0, serveFaults = 0, serves = 0;
  double seconds = 0;
  void Add(const MatchRecord& m) {
    ++matches;
    wins += m.won ? 1 : 0;
    points += m.points;
    ownServeWon += m.ownServeWon, ownServe += m.ownServe, oppServeWon += m.oppServeWon, oppServe += m.oppServe;
    hits += m.hits;
    oppNet += m.oppNet, oppOut += m.oppOut, oppDrop += m.oppDrop;
    serveFaults += m.serveFaults, serves += m.serves;
    seconds += m.seconds;
  }
};

// Pct and Per give 0 for an empty group, so a table row can be printed without a division by zero.
double Pct(int a, int b) { return b > 0 ? 100.0 * a / b : 0.0; }
double Per(double a, int b) { return b > 0 ? a / b : 0.0; }

std::string Row(const std::string& label, const Sum& s) {
  // Server's share of the points it served: the user's own serves won and the opponent's serves
  // the user lost.
  const int served = s.ownServe + s.oppServe;
  // With 12 of 20 own serves won and 9 of 20 points won on the opponent's serve, the server took
  // 12 + 11 = 23 of 40, or 57.5%.
  const int serverWon = s.ownServeWon + (s.oppServe - s.oppServeWon);
  return fmt::format("{:<12} {:>5} {:>6.1f} {:>7.1f} {:>7.1f} {:>7.1f} {:>6.2f} {:>7.2f} {:>5.2f} {:>5.2f} {:>7.1f} {:>6.1f} {:>6.1f}\n",
                     label, s.matches, Pct(s.wins, s.matches), Pct(s.ownServeWon, s.ownServe), Pct(s.oppServeWon, s.oppServe),
                     Pct(serverWon, served), Per(s.hits, s.points), Per(s.oppNet + s.oppOut, s.matches),
                     Per(s.oppNet, s.matches), Per(s.oppOut, s.matches), Pct(s.serveFaults, s.serves), Per(s.points, s.matches),
                     Per(s.seconds, s.matches));
}

// Per match: opponent faults (net and out), points, seconds; per rally: hits. The others are
// percentages: matches won, points won on the user's serve and on the opponent's, points won by
// the server, the user's serves that failed.
std::string Header() {
  // The column widths must match those in Row, or the headings drift away from their numbers.
  return fmt::format("{:<12} {:>5} {:>6} {:>7} {:>7} {:>7} {:>6} {:>7} {:>5} {:>5} {:>7} {:>6} {:>6}\n", "", "games", "win%",
                     "ownsrv%", "oppsrv%", "server%", "hits", "oppflt", "net", "out", "srvflt%", "points", "secs");
}

// Runs `argv`, returns what it wrote on standard output; its errors go to `errFile`.
std::string RunChild(const std::vector<std::string>& args, const std::string& errFile) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // These actions run in the child in the order added: standard output is pointed at the pipe
  // first, and only then are the two original descriptors closed.
  posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  posix_spawn_file_actions_addclose(&fa, out[1]);
  posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv;
  // The pointers refer to the strings in args, which outlives the call, and the list must end in a
  // null pointer.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so argv[0] has to be a usable path, which SelfPath supplies.
  const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // The parent's copy of the write end has to be closed before reading: while it is open, read
  // never reports the end and the loop below would wait forever.
  close(out[1]);
  std::string text;
  if (rc == 0) {
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    int status = 0;
    // Waiting comes after the pipe is drained, since a child with more output than the pipe holds
    // would block and never exit. The wait also clears the finished child from the process table.
    waitpid(pid, &status, 0);
  } else {
    std::fprintf(stderr, "netkick: could not start %s\n", argv[0]);
  }
  close(out[0]);
  return text;
}

// The executable itself, so the children are the same build whatever the working folder.
std::string SelfPath(const char* argv0) {
  // Where the link cannot be read, the path the program was started with is used instead.
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(argv0) : p.string();
}

}  // namespace

// Reads a line such as "stats tournament=2 match=1 won=1 own_serve=4/5 ..." with its fields in any
// order. Other lines give no record, and neither does a field without an equals sign or a known
// number that cannot be read.
std::optional<MatchRecord> ParseStatsLine(const std::string& line) {
  if (line.rfind("stats ", 0) != 0) return std::nullopt;
  MatchRecord m;
  std::istringstream in(line.substr(6));
  std::string field;
  int found = 0;
  while (in >> field) {
    auto eq = field.find('=');
    if (eq == std::string::npos) return std::nullopt;
    const std::string k = field.substr(0, eq), v = field.substr(eq + 1);
    bool ok = true;
    if (k == "tournament") ok = std::sscanf(v.c_str(), "%d", &m.tournament) == 1;
    else if (k == "match") ok = std::sscanf(v.c_str(), "%d", &m.match) == 1;
    else if (k == "won") m.won = v == "1";
    else if (k == "points") ok = std::sscanf(v.c_str(), "%d", &m.points) == 1;
    else if (k == "own_serve") ok = Fraction(v, m.ownServeWon, m.ownServe);
    else if (k == "opp_serve") ok = Fraction(v, m.oppServeWon, m.oppServe);
    else if (k == "hits") ok = std::sscanf(v.c_str(), "%d", &m.hits) == 1;
    else if (k == "opp_net") ok = std::sscanf(v.c_str(), "%d", &m.oppNet) == 1;
    else if (k == "opp_out") ok = std::sscanf(v.c_str(), "%d", &m.oppOut) == 1;
    else if (k == "opp_drop") ok = std::sscanf(v.c_str(), "%d", &m.oppDrop) == 1;
    else if (k == "serve_faults") ok = Fraction(v, m.serveFaults, m.serves);
    else if (k == "seconds") ok = std::sscanf(v.c_str(), "%f", &m.seconds) == 1;
    else continue;  // a field a newer game added
    if (!ok) return std::nullopt;
    ++found;
  }
  // Twelve is the number of keys known above, so a line cut short is refused instead of being
  // counted with zeros. Tournaments and matches are numbered from 1 here.
  if (found < 12 || m.tournament < 1 || m.match < 1) return std::nullopt;
  return m;
}

std::string FormatBalanceReport(const std::vector<BalanceRun>& runs, const std::vector<std::string>& skills) {
  std::string out;
  for (const std::string& skill : skills) {
    std::map<int, std::map<int, Sum>> byRound;  // tournament -> round -> sums
    std::map<int, Sum> byTournament;
    Sum all;
    int careers = 0, finished = 0;
    std::vector<int> toFinish;
    for (const BalanceRun& r : runs) {
      if (r.skill != skill) continue;
      for (const MatchRecord& m : r.matches) {
        byRound[m.tournament][m.match].Add(m);
        byTournament[m.tournament].Add(m);
        all.Add(m);
      }
      // Starting tournament 0 marks a whole career; runs of a single tournament are left out of
      // the careers count.
      if (r.startTournament == 0) {
        ++careers;
        if (r.careerFinished) ++finished, toFinish.push_back(static_cast<int>(r.matches.size()));
      }
    }
    out += fmt::format("bot skill {}\n", skill);
    out += Header();
    for (const auto& [t, rounds] : byRound) {
      out += Row(fmt::format("T{:<2}", t), byTournament[t]);
      for (const auto& [round, s] : rounds) out += Row(fmt::format("  round {}", round), s);
    }
    out += Row("all", all);
    if (careers > 0) {
      std::sort(toFinish.begin(), toFinish.end());
      out += fmt::format("careers finished: {} of {}", finished, careers);
      // The list may be empty when no career finished, and front and back need at least one entry.
      // For an even count the median is the upper of the middle two: with 4 entries, the third.
      if (!toFinish.empty())
        out += fmt::format(" (matches to finish: fewest {}, median {}, most {})", toFinish.front(), toFinish[toFinish.size() / 2],
                           toFinish.back());
      out += "\n";
    }
    out += "\n";
  }
  return out;
}

namespace {

struct Canvas {
  engine::Bitmap b;
  void Put(int x, int y, uint8_t r, uint8_t g, uint8_t bl) {
    // Pixels outside the bitmap are dropped, so Fill and Line may be given coordinates beyond the
    // edges.
    if (x < 0 || y < 0 || x >= b.width || y >= b.height) return;
    uint8_t* p = &b.rgba[(static_cast<size_t>(y) * b.width + x) * 4];
    p[0] = r, p[1] = g, p[2] = bl, p[3] = 255;
  }
  // Both corners are included and may come in either order, so equal corners paint one pixel.
  void Fill(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t bl) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
      for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Put(x, y, r, g, bl);
  }
  // Takes one step per pixel of the longer axis and stamps a 3 by 3 block at each. From (0, 0) to
  // (10, 5) there are 10 steps, and step 5 lands on (5, 2). Equal ends give n = 0, which is kept
  // out of the division.
  void Line(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t bl) {
    const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= n; ++i) {
      const int x = x0 + (n ? (x1 - x0) * i / n : 0), y = y0 + (n ? (y1 - y0) * i / n : 0);
      Fill(x - 1, y - 1, x + 1, y + 1, r, g, bl);
    }
  }
};

}  // namespace

bool WriteBalancePlot(const std::vector<BalanceRun>& runs, const std::vector<std::string>& skills, const std::string& path) {
  constexpr int W = 480, H = 240, L = 30, R = 10, T = 10, B = 20;
  Canvas c{engine::Bitmap(W, H)};
  c.Fill(0, 0, W - 1, H - 1, 255, 255, 255);
  const int tournaments = 12;
  // Tournaments are 40 pixels apart, from x = 30 for the first to x = 470 for the twelfth.
  auto X = [&](double t) { return L + static_cast<int>((t - 1) * (W - L - R) / (tournaments - 1)); };
  // Rows count downwards, so 100% is at y = 10, 50% at 115 and 0% at 220.
  auto Y = [&](double pct) { return T + static_cast<int>((100 - pct) * (H - T - B) / 100); };
  // The target band of the default player: 65-85% at the first tournament, 25-40% at the last.
  for (int x = X(1); x <= X(tournaments); ++x) {
    // f runs from 0 at the first tournament to 1 at the last, taking the band's top from 85 to 40
    // and its bottom from 65 to 25. It is painted first so that the grid and curves stay on top.
    const double f = static_cast<double>(x - X(1)) / (X(tournaments) - X(1));
    c.Fill(x, Y(85 - 45 * f), x, Y(65 - 40 * f), 225, 235, 225);
  }
  for (int p = 0; p <= 100; p += 25) c.Fill(L, Y(p), W - R, Y(p), 200, 200, 200);
  for (int t = 1; t <= tournaments; ++t) c.Fill(X(t), H - B, X(t), H - B + 4, 90, 90, 90);
  c.Fill(L, T, L, H - B, 90, 90, 90);
  c.Fill(L, H - B, W - R, H - B, 90, 90, 90);
  const uint8_t colours[][3] = {{200, 60, 40}, {40, 90, 200}, {40, 150, 60}, {150, 60, 170}};
  for (size_t k = 0; k < skills.size(); ++k) {
    std::map<int, Sum> byTournament;
    for (const BalanceRun& r : runs)
      if (r.skill == skills[k])
        for (const MatchRecord& m : r.matches) byTournament[m.tournament].Add(m);
    const uint8_t* col = colours[k % 4];
    int px = -1, py = -1;
    // The map yields tournaments in rising order, so the curve runs left to right. One without
    // records is skipped and its neighbours are joined directly; px below 0 means there is no
    // earlier point.
    for (const auto& [t, s] : byTournament) {
      const int x = X(t), y = Y(Pct(s.wins, s.matches));
      if (px >= 0) c.Line(px, py, x, y, col[0], col[1], col[2]);
      c.Fill(x - 3, y - 3, x + 3, y + 3, col[0], col[1], col[2]);
      px = x, py = y;
    }
  }
  return c.b.WritePng(path);
}

int RunBalance(const Options& o, const char* argv0) {
  const std::string self = SelfPath(argv0);
  const std::vector<std::string> skills = o.botSkills.empty() ? std::vector<std::string>{"default"} : o.botSkills;
  const bool career = o.tournamentFirst == 0;
  // The budget is the most matches one child may play, not a total: without --matches, 150 for a
  // career and 24 for a single tournament.
  const int budget = o.matches > 0 ? o.matches : (career ? 150 : 24);
  const uint64_t firstSeed = o.seed.value_or(1);
  std::error_code ec;
  const std::filesystem::path work =
      o.dataDir.empty() ? std::filesystem::temp_directory_path() / fmt::format("netkick-balance-{}", getpid()) : std::filesystem::path(o.dataDir);
  std::filesystem::create_directories(work, ec);

  std::vector<BalanceRun> runs;
  // Seeds outermost: the slow tournaments (many lost matches) spread over the whole run.
  for (const std::string& skill : skills)
    for (int i = 0; i < o.seeds; ++i)
      for (int t = career ? 0 : o.tournamentFirst; t <= (career ? 0 : o.tournamentLast); ++t)
        runs.push_back({skill, t, firstSeed + static_cast<uint64_t>(i), {}, false});

  std::atomic<size_t> next{0};
  std::mutex printing;
  size_t done = 0;
  auto worker = [&] {
    // The atomic counter hands each index to one worker, so a run's record is filled without a
    // lock. The mutex guards only the progress count and its printing.
    for (size_t i = next++; i < runs.size(); i = next++) {
      BalanceRun& r = runs[i];
      const std::string name = fmt::format("{}_t{}_s{}", r.skill, r.startTournament, r.seed);
      const std::filesystem::path dir = work / name;
      // Each run gets its own data folder, emptied first, so progress saved by an earlier run with
      // the same name cannot change the starting point.
      std::filesystem::remove_all(dir, ec);
      std::vector<std::string> args = {self, "--headless", "--autoplay", "--stats", "--seed", std::to_string(r.seed), "--data-dir",
                                       dir.string(), "--matches", std::to_string(budget)};
      if (!o.assetsDir.empty()) args.insert(args.end(), {"--assets", o.assetsDir});
      // The default skill is passed by leaving the option out, so the child keeps the bot's
      // built-in hand.
      if (r.skill != "default") args.insert(args.end(), {"--bot-skill", r.skill});
      if (r.startTournament > 0) args.insert(args.end(), {"--tournament", std::to_string(r.startTournament)});
      std::istringstream text(RunChild(args, (work / (name + ".err")).string()));
      for (std::string line; std::getline(text, line);) {
        if (auto m = ParseStatsLine(line)) r.matches.push_back(*m);
        // The career's last final won ends the run before its budget.
        if (line.rfind("stats ", 0) == 0 && line.find("tournament=12 match=4 won=1") != std::string::npos) r.careerFinished = true;
      }
      std::filesystem::remove_all(dir, ec);
      std::lock_guard<std::mutex> lock(printing);
      // Progress goes to standard error, keeping it out of a report redirected from standard
      // output.
      std::fprintf(stderr, "\rbalance: %zu of %zu runs", ++done, runs.size());
    }
  };
  std::vector<std::thread> pool;
  for (int j = 0; j < std::max(1, o.jobs); ++j) pool.emplace_back(worker);
  // Joining comes before the report, which reads the runs without a lock.
  for (std::thread& t : pool) t.join();
  std::fprintf(stderr, "\n");
  // Only the temporary folder made here is removed; a folder given by the user stays, with the
  // children's error logs in it.
  if (o.dataDir.empty()) std::filesystem::remove_all(work, ec);

  std::printf("%s", FormatBalanceReport(runs, skills).c_str());
  if (!o.plot.empty() && !WriteBalancePlot(runs, skills, o.plot)) return 1;
  return 0;
}

}  // namespace netkick::app
