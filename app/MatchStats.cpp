/*
 * Turns match events into counts and prints them as one text line when the match ends. A game
 * start zeroes the counts, a serve event names the server and opens a rally, hits add to that
 * rally, and a point folds the rally into the totals. The win or lose event then writes the line
 * and may start a countdown that quits the run. The inMatch_ flag gates the point and end steps,
 * so an unmeasured match leaves no line.
 */
#include "app/MatchStats.h"

#include <cstdio>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/match/BallBehaviour.h"
#include "game/match/GlobalManager.h"
#include "game/progression/LevelManager.h"
#include "game/progression/TournamentConfig.h"
#include "game/progression/TournamentsConfig.h"
#include "scenes/GameAssets.h"

namespace netkick::app {
namespace {
using D0 = engine::Delegate<void()>;
using DBool = engine::Delegate<void(bool)>;
using DHit = engine::Delegate<void(engine::Vector2, float)>;
using HitAction = Events<engine::Vector2, float>::Action;
using ServeAction = Events<>::Action;
// Below every player of the match: the counts see each event after the game has acted on it.
constexpr int kLast = -10000;
}  // namespace

// The object is kept across scene loads, so these subscriptions span several matches. Each one
// needs its counterpart in OnDestroy.
void MatchStats::Awake() {
  engine::DontDestroyOnLoad(&Object());
  GlobalManager::onGameStart += D0::Bind<&MatchStats::OnGameStart>(this);
  GlobalManager::putPlayerToServe.Insert(ServeAction::Bind<&MatchStats::OnPlayerServes>(this), this, kLast);
  GlobalManager::putEnemyToServe.Insert(ServeAction::Bind<&MatchStats::OnEnemyServes>(this), this, kLast);
  GlobalManager::onPlayerHitBall.Insert(HitAction::Bind<&MatchStats::OnPlayerHit>(this), this, kLast);
  GlobalManager::onEnemyHitBall += DHit::Bind<&MatchStats::OnEnemyHit>(this);
  GlobalManager::onPlayerScore += DBool::Bind<&MatchStats::OnPlayerPoint>(this);
  GlobalManager::onEnemyScore += DBool::Bind<&MatchStats::OnEnemyPoint>(this);
  GlobalManager::onPlayerWin += D0::Bind<&MatchStats::OnWin>(this);
  GlobalManager::onPlayerLose += D0::Bind<&MatchStats::OnLose>(this);
}

// Delegates are rebuilt from the same method and object to find the ones Awake added. One left
// behind would keep pointing at a destroyed component.
void MatchStats::OnDestroy() {
  GlobalManager::onGameStart -= D0::Bind<&MatchStats::OnGameStart>(this);
  GlobalManager::putPlayerToServe.Remove(ServeAction::Bind<&MatchStats::OnPlayerServes>(this));
  GlobalManager::putEnemyToServe.Remove(ServeAction::Bind<&MatchStats::OnEnemyServes>(this));
  GlobalManager::onPlayerHitBall.Remove(HitAction::Bind<&MatchStats::OnPlayerHit>(this));
  GlobalManager::onEnemyHitBall -= DHit::Bind<&MatchStats::OnEnemyHit>(this);
  GlobalManager::onPlayerScore -= DBool::Bind<&MatchStats::OnPlayerPoint>(this);
  GlobalManager::onEnemyScore -= DBool::Bind<&MatchStats::OnEnemyPoint>(this);
  GlobalManager::onPlayerWin -= D0::Bind<&MatchStats::OnWin>(this);
  GlobalManager::onPlayerLose -= D0::Bind<&MatchStats::OnLose>(this);
}

void MatchStats::OnGameStart() {
  c_ = {};
  hits_ = 0;
  inMatch_ = true;
  started_ = engine::Time::time();
  const MatchConfig* m = LevelManager::Career().currentMatch;
  const TournamentConfig* t = LevelManager::Career().currentTournament;
  tournament_ = t ? t->tournamentId : -1;
  match_ = -1;
  lastOfTournament_ = lastOfCareer_ = false;
  // Without a career match or tournament the counting stays on, and a missing tournament or match
  // index of -1 prints as 0.
  if (!m || !t) return;
  // The tutorial match is scripted lessons, and the bonus stage no rally: neither is measured.
  if (m->isTutorial || m->type == MatchType::Bonus) inMatch_ = false;
  // The match is found by address, so currentMatch must point into this tournament's own list; a
  // copy would leave match_ at -1.
  for (size_t i = 0; i < t->matches.size(); ++i)
    if (&t->matches[i] == m) match_ = static_cast<int>(i);
  // The tournament is won with its final; a bonus stage after it is not a match to measure.
  lastOfTournament_ = m->matchId == 3;
  const TournamentsConfig* all = GameAssets::tournaments();
  lastOfCareer_ = lastOfTournament_ && all && !all->tournaments.empty() && all->tournaments.back() == t;
}

void MatchStats::OnPoint(Character winner, bool inside) {
  if (!inMatch_) return;
  const BallBehaviour* ball = BallBehaviour::instance;
  ++c_.points;
  // Hits join the total only when a point is scored. A rally cut short by a new serve is dropped,
  // because the serve handlers zero hits_.
  c_.hits += hits_;
  const bool userServed = server_ == Character::Player;
  (userServed ? c_.ownServe : c_.oppServe) += 1;
  // If the player serves, the rally has 5 hits and the opponent sends the ball out, this adds 1 to
  // points, ownServe, ownServeWon, serves and oppOut, and 5 to hits.
  if (winner == Character::Player) (userServed ? c_.ownServeWon : c_.oppServeWon) += 1;
  if (userServed) {
    ++c_.serves;
    // Nothing but the serve was struck and the point was lost: the serve itself failed.
    if (winner == Character::Oponnent && hits_ <= 1) ++c_.serveFaults;
  }
  // Only points won with the opponent as last hitter are sorted by cause, so the three causes can
  // sum to less than the points won. The net is tested first: a ball that touched it and then
  // landed outside counts as net.
  if (winner == Character::Player && ball && ball->LastCharacterHit() == Character::Oponnent) {
    if (ball->HasHitNet())
      ++c_.oppNet;
    else if (!inside)
      ++c_.oppOut;
    else
      ++c_.oppDrop;
  }
  hits_ = 0;
}

void MatchStats::OnEnd(bool won) {
  if (!inMatch_) return;
  // Cleared before the line is written, so a second end event for the same match does nothing.
  inMatch_ = false;
  seconds_ = engine::Time::time() - started_;
  std::string line = fmt::format(
      "stats tournament={} match={} won={} points={} own_serve={}/{} opp_serve={}/{} hits={} opp_net={} opp_out={} "
      "opp_drop={} serve_faults={}/{} seconds={:.1f}",
      tournament_ + 1, match_ + 1, won ? 1 : 0, c_.points, c_.ownServeWon, c_.ownServe, c_.oppServeWon, c_.oppServe, c_.hits,
      c_.oppNet, c_.oppOut, c_.oppDrop, c_.serveFaults, c_.serves, seconds_);
  if (print)
    print(line);
  else
    std::printf("%s\n", line.c_str()), std::fflush(stdout);
  // A lost final never meets the goal, so the run goes on.
  const bool goal = won && ((stopAfterTournament >= 0 && tournament_ == stopAfterTournament && lastOfTournament_) ||
                            (stopAfterCareer && lastOfCareer_));
  if (goal) quitIn_ = 6;  // after the career's own line for this match
}

void MatchStats::Update() {
  // Rests at -1, quits on the sixth update after being set to 6, then stays at 0, where the first
  // test prevents a second quit.
  if (quitIn_ > 0 && --quitIn_ == 0) engine::Application::Quit();
}

}  // namespace netkick::app
