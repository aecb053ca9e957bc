/*
 * Follows the matches of a run through the game's start, win and lose events and reports each one.
 * OnGameStart stores the description, OnEnd notes the result, and Update writes the line on its
 * third call after that, then calls Finish once the asked number is played. Update also measures
 * processor time between its own calls and stops a run in which no match ends for too long. Awake
 * and OnDestroy must stay paired, since the events hold delegates bound to this object.
 */
#include "app/AutoplayCareer.h"

#include <time.h>

#include <algorithm>

#include "app/AutoplayBot.h"

#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "game/characters/EnemyBehaviour.h"
#include "game/characters/PlayerBehaviour.h"
#include "game/economy/CoinsManager.h"
#include "game/framework/localization/LocalizationController.h"
#include "game/match/BallBehaviour.h"
#include "game/match/GameManager.h"
#include "game/match/GlobalManager.h"
#include "game/match/ScoreController.h"
#include "game/minigame/PongController.h"
#include "game/progression/CareerLink.h"
#include "game/presentation/EndGameManager.h"
#include "game/progression/LevelManager.h"
#include "game/progression/TournamentConfig.h"

namespace netkick::app {
namespace {

using D0 = engine::Delegate<void()>;

// FNV-1a over values rounded to a tenth of a millimetre, so the hash speaks of the state and
// not of the last bits of a float.
struct Fnv {
  uint64_t h = 1469598103934665603ULL;
  void Add(int64_t v) {
    // Shifting takes the lowest byte first, so the result does not depend on the machine's byte
    // order.
    for (int i = 0; i < 8; ++i) {
      h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xFF;
      h *= 1099511628211ULL;
    }
  }
  void Add(engine::Vector3 v) {
    // For example, 1.23456 and 1.2346 both become 12346 and hash alike.
    for (float f : {v.x, v.y, v.z}) Add(static_cast<int64_t>(std::llround(static_cast<double>(f) * 10000.0)));
  }
};

}  // namespace

// The order of the parts matters, because each byte is mixed into the hash of those before it. A
// missing object adds nothing, so hashes compare like with like only when the same objects were
// present.
uint64_t AutoplayCareer::StateHash() {
  Fnv f;
  engine::Engine& e = engine::Engine::Current();
  if (BallBehaviour* ball = BallBehaviour::instance) {
    f.Add(ball->transform().position());
    if (engine::RigidBody* body = ball->rigidBody.Get()) f.Add(body->velocity());
  }
  if (auto* player = e.FindObjectOfType<PlayerBehaviour>()) f.Add(player->transform().position());
  if (auto* enemy = e.FindObjectOfType<EnemyBehaviour>()) f.Add(enemy->transform().position());
  if (auto* score = e.FindObjectOfType<ScoreController>()) {
    f.Add(static_cast<int64_t>(score->playerScore));
    f.Add(static_cast<int64_t>(score->enemyScore));
  }
  return f.h;
}

namespace {
// Counts the calling thread alone, leaving out sleep and work done on other threads. Differences
// are meaningful only between calls made on the same thread.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}
}  // namespace

// The list is taken by value because it is sorted here, while the caller's stays in frame order.
std::string AutoplayCareer::Percentiles(std::vector<float> ms) {
  if (ms.empty()) return "none";
  std::sort(ms.begin(), ms.end());
  // Picks the nearest rank: with 5 values, p50 is 0.5 * 4 + 0.5 = 2.5, cut to index 2, and p99 is
  // 4.46, cut to index 4.
  auto at = [&](double p) { return ms[std::min(ms.size() - 1, static_cast<size_t>(p * (ms.size() - 1) + 0.5))]; };
  return fmt::format("p50 {:.3f}, p99 {:.3f}, p99.9 {:.3f}, max {:.2f} ms", at(0.5), at(0.99), at(0.999), ms.back());
}

void AutoplayCareer::Awake() {
  engine::DontDestroyOnLoad(&Object());
  started_ = std::chrono::steady_clock::now();
  cpuStarted_ = ThreadCpuSeconds();
  GlobalManager::onGameStart += D0::Bind<&AutoplayCareer::OnGameStart>(this);
  GlobalManager::onPlayerWin += D0::Bind<&AutoplayCareer::OnWin>(this);
  GlobalManager::onPlayerLose += D0::Bind<&AutoplayCareer::OnLose>(this);
}

void AutoplayCareer::OnDestroy() {
  GlobalManager::onGameStart -= D0::Bind<&AutoplayCareer::OnGameStart>(this);
  GlobalManager::onPlayerWin -= D0::Bind<&AutoplayCareer::OnWin>(this);
  GlobalManager::onPlayerLose -= D0::Bind<&AutoplayCareer::OnLose>(this);
}

// The match is described as it starts: once won, the level flow has moved on to the next one.
void AutoplayCareer::OnGameStart() {
  const MatchConfig* m = LevelManager::Career().currentMatch;
  const TournamentConfig* t = LevelManager::Career().currentTournament;
  if (!m || !t) {
    match_ = "a match outside the career";
    return;
  }
  std::string tour = LocalizationController::GetLocalizedValue(LocalizationTableName::General,
                                                               fmt::format("tour_name_{:02}", t->tournamentId + 1));
  // Ids count from 0 and are shown from 1, so tournamentId 0 reads as tournament 1 and takes its
  // name from tour_name_01.
  match_ = fmt::format("tournament {} ({}), match {} ({}), vs {}", t->tournamentId + 1, tour, m->matchId + 1,
                       CareerLink::StageName(m), CareerLink::Describe(m->characterConfig).name);
}

void AutoplayCareer::OnEnd(bool won) {
  // The first result stands until its line is written; a further end event in those frames would
  // otherwise restart the count or change the winner.
  if (ending_) return;
  ending_ = true;
  won_ = won;
  endFrames_ = 0;
}

// A couple of frames after the end, once the end screen has paid the match.
void AutoplayCareer::Update() {
  const double cpu = ThreadCpuSeconds();
  // lastCpu_ starts at -1, so the first Update only takes a reading, having no earlier one to
  // measure from.
  if (lastCpu_ >= 0) {
    const float ms = static_cast<float>((cpu - lastCpu_) * 1000);
    frameMs_.push_back(ms);
    // The measured span began at the previous Update, so it is filed by the state noted then, not
    // by the present one.
    if (lastInMatch_) matchFrameMs_.push_back(ms);
  }
  lastCpu_ = cpu;
  lastInMatch_ = GameManager::GamePlaying();
  sinceLastEnd_ += engine::Time::deltaTime();
  // stalled_ keeps the report and the quit request from being repeated if more frames run before
  // the application ends.
  if (!stalled_ && sinceLastEnd_ > kStallSeconds) {
    stalled_ = true;
    Emit(fmt::format("no match has ended for {:.0f} s of play; the run stops", kStallSeconds));
    engine::Console::Log("[Autoplay] " + AutoplayBot::DescribeScreen());
    engine::Console::Error("Autoplay: the career stalled");
    engine::Application::Quit();
    return;
  }
  // endFrames_ advances only while an end is pending, because the first test cuts the second
  // short.
  if (!ending_ || ++endFrames_ < 3) return;
  sinceLastEnd_ = 0;
  ending_ = false;
  const ScoreController* score = engine::Engine::Current().FindObjectOfType<ScoreController>();
  const unsigned p = score ? score->playerScore : 0, e = score ? score->enemyScore : 0;
  ++played_;
  if (const PongController* pong = PongController::instance) {
    // The bonus stage has barrels, not points; its coins are paid on its screen's button.
    int hit = 0;
    // Barrels hit plus barrels standing make the total: 7 hit and 3 left print as 7 of 10, and
    // lost. The result comes from the barrels left, not from won_.
    for (const auto& [type, n] : pong->barrelsHitted) hit += n;
    Emit(fmt::format("match {}: {}: {} of {} barrels, {} kicks missed, {}, coins {} (+{} on the button)", played_, match_, hit,
                     hit + static_cast<int>(pong->barrels.size()), pong->ballsMissed,
                     pong->barrels.empty() ? "won" : "lost", CoinsManager::currentCoins, pong->coinsEarned));
  } else {
    Emit(fmt::format("match {}: {}: {}-{} {}, coins {} [state {:016x}]", played_, match_, p, e, won_ ? "won" : "lost",
                     CoinsManager::currentCoins, StateHash()));
  }
  if (matches > 0 && played_ >= matches) Finish();
}

// With 600 simulated seconds in 20 seconds of wall time, the ratio prints as 30.0x. A time of zero
// gives a ratio of 0 instead of a division by zero.
void AutoplayCareer::Finish() {
  const double simulated = engine::Time::unscaledTime();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  const double cpu = ThreadCpuSeconds() - cpuStarted_;
  Emit(fmt::format("simulated {:.1f} s, wall {:.2f} s, ratio {:.1f}x; processor {:.2f} s, ratio {:.0f}x", simulated, wall,
                   wall > 0 ? simulated / wall : 0.0, cpu, cpu > 0 ? simulated / cpu : 0.0));
  Emit("frame processor time, all " + std::to_string(frameMs_.size()) + " frames: " + Percentiles(frameMs_));
  Emit("frame processor time, " + std::to_string(matchFrameMs_.size()) + " frames of match play: " + Percentiles(matchFrameMs_));
  engine::Application::Quit();
}

void AutoplayCareer::Emit(const std::string& line) {
  engine::Console::Log("[Autoplay] " + line);
  if (print)
    print(line);
  else
    std::printf("%s\n", line.c_str()), std::fflush(stdout);
}

}  // namespace netkick::app
