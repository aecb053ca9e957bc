#pragma once
// What the balance runs measure of each match the bot plays: who served each point and who won
// it, the hits of each rally, how the opponent's lost points were lost (net, out, a dropped
// trap) and how often the bot's own serve failed. One "stats" line per match; the balance mode
// reads them back (see Balance.h). It only listens: it never draws a random number or moves
// anything, so a run with it replays a run without it.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/match/MatchTypes.h"

class BallBehaviour;

namespace netkick::app {

class MatchStats : public engine::Component {
 public:
  // The career tournament (0-based) whose final ends the run once won; -1: play on.
  int stopAfterTournament = -1;
  // Quit once the career's last final is won (a whole-career run).
  bool stopAfterCareer = false;
  std::function<void(const std::string&)> print;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnGameStart();
  void OnPlayerServes() { server_ = Character::Player, hits_ = 0; }
  void OnEnemyServes() { server_ = Character::Oponnent, hits_ = 0; }
  void OnPlayerHit(engine::Vector2, float) { ++hits_; }
  void OnEnemyHit(engine::Vector2, float) { ++hits_; }
  void OnPlayerPoint(bool inside) { OnPoint(Character::Player, inside); }
  void OnEnemyPoint(bool inside) { OnPoint(Character::Oponnent, inside); }
  void OnPoint(Character winner, bool inside);
  void OnWin() { OnEnd(true); }
  void OnLose() { OnEnd(false); }
  void OnEnd(bool won);

  struct Counts {
    int points = 0, ownServe = 0, ownServeWon = 0, oppServe = 0, oppServeWon = 0, hits = 0;
    int oppNet = 0, oppOut = 0, oppDrop = 0, serves = 0, serveFaults = 0;
  };
  Counts c_;
  Character server_ = Character::Player;
  int hits_ = 0;
  bool inMatch_ = false;
  int tournament_ = -1, match_ = -1;
  bool lastOfTournament_ = false, lastOfCareer_ = false;
  float started_ = 0, seconds_ = 0;
  int quitIn_ = -1;  // frames until the run ends, once its goal is reached
};

}  // namespace netkick::app
