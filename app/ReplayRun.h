#pragma once
// Playing a replay back: the run is set up as the recorded one started (store in memory, seed,
// language, screen), the recorded input is its only input, and at the end the state hash is
// compared with the recorded one. Headless it runs flat out; a viewer in a window runs the
// frames before the watched part unseen, then shows the rest at 1x, 2x or 4x.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/input/Replay.h"

namespace engine {
class Engine;
struct InputEvent;
}

namespace netkick::app {

// A hash of the designer data (every JSON file of the game's assets): replays of other data
// would play another game.
std::string DataVersion();

// Why this game cannot play the replay (another version or other data); empty when it can.
std::string ReplayMismatch(const engine::Replay& replay);

// The saved store and run-wide state left as a fresh launch finds them, for a replay or a new
// live run in the same process.
void ResetForNewRun();

class ReplayViewer {
 public:
  // Builds the engine for the replay; 0, or an exit code. Start() then loads its first scene
  // (once a window, if any, is open).
  int Begin(engine::Replay replay, bool headless, std::unique_ptr<engine::Engine>& eng);
  void Start();
  // One shown frame, `realDt` seconds after the last: a burst of unseen frames up to the
  // watched part, then `speed` times the real time passed, in whole frames. False once the
  // replay's end is reached.
  bool Advance(engine::Engine& eng, float realDt);
  // Whether the last Advance drew a frame (none while running unseen, or when none was due).
  bool drew() const { return drew_; }
  // Runs to the end headless; the frames played.
  uint64_t RunToEnd(engine::Engine& eng);
  // "replayed N frames ... [state X]; recorded [state Y]: ..." and whether the two agree.
  bool Verdict(std::string& line) const;
  // 1x, 2x, 4x in turn (a tap); or set by keys 1, 2 and 4.
  void NextSpeed() { speed = speed >= 4 ? 1 : speed * 2; }
  void HearRefused(const engine::InputEvent& e);

  int speed = 1;
  bool stopRequested = false;
  const engine::Replay& replay() const { return replay_; }

 private:
  void StepOne(engine::Engine& eng);
  engine::Replay replay_;
  uint64_t played_ = 0;
  double carry_ = 0;  // replay time owed, in seconds
  bool drew_ = false;
};

}  // namespace netkick::app
