#pragma once
// Writes one line per career match the bot plays (tournament, match, opponent, final score,
// coins and a hash of the court's state at the end) and, when a number of matches was asked
// for, ends the run after the last one with the simulated time, the wall time and their ratio.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace netkick::app {

class AutoplayCareer : public engine::Component {
 public:
  int matches = 0;  // 0: play on
  // Where the lines go; standard output when unset.
  std::function<void(const std::string&)> print;

  // The court's state as a hash: the ball, both characters and the score.
  static uint64_t StateHash();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  int played() const { return played_; }
  // Processor time of each frame so far (from one Update of this component to the next), all
  // frames and those of live match play, in milliseconds.
  const std::vector<float>& frameMs() const { return frameMs_; }
  const std::vector<float>& matchFrameMs() const { return matchFrameMs_; }
  // "p50 a, p99 b, p99.9 c, max d ms" of a list of frame times.
  static std::string Percentiles(std::vector<float> ms);
  // True once no match has ended for kStallSeconds of game time: the run gave up.
  bool stalled() const { return stalled_; }
  static constexpr float kStallSeconds = 900;

 private:
  void OnGameStart();
  void OnWin() { OnEnd(true); }
  void OnLose() { OnEnd(false); }
  void OnEnd(bool won);
  void Emit(const std::string& line);
  void Finish();

  std::string match_;  // what the line says of the match being played
  bool ending_ = false, won_ = false;
  int endFrames_ = 0;
  int played_ = 0;
  float sinceLastEnd_ = 0;
  bool stalled_ = false;
  std::chrono::steady_clock::time_point started_;
  double cpuStarted_ = 0, lastCpu_ = -1;
  bool lastInMatch_ = false;
  std::vector<float> frameMs_, matchFrameMs_;
};

}  // namespace netkick::app
