#pragma once
// Records the run's input from its first frame and keeps replays of it: the last matches in
// "replays/" in the data folder (the newest kReplaysKept), a replay beside the log whenever an
// error is logged (the line names it), and, with --record, the whole run at its end. A replay
// of a match is the run up to that match's end, watched from the match's start.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/input/Replay.h"
#include "engine/input/ReplayInput.h"

namespace netkick::app {

class ReplayKeeper : public engine::Component {
 public:
  static constexpr int kReplaysKept = 10;
  static constexpr const char* kFolder = "replays";
  // Error replays are rewritten at most this many times a run: a fault repeated every frame
  // must not turn into a write every frame.
  static constexpr int kMaxErrorReplays = 20;
  static inline ReplayKeeper* instance = nullptr;

  // What the run started from; set before the first frame.
  engine::Replay start;
  bool keepMatches = true;
  bool saveOnError = true;
  std::string recordPath;  // --record

  // What "watch again" asked for: the replay to play, taken once.
  static std::optional<std::string> TakeWatchRequest();
  // The newest replays of a folder's files named prefix-N.jsonl beyond `keep` go.
  static void Prune(const std::string& folder, const std::string& prefix, int keep);
  // The next free prefix-N.jsonl of a folder (N one above the highest there).
  static std::string NextName(const std::string& folder, const std::string& prefix);

  // The run so far as a replay ending at the frame now finished.
  engine::Replay Snapshot(const char* reason, uint64_t watchFrom) const;
  // --record: writes the whole run; false with the reason on stderr.
  bool WriteRecord() const;
  const std::string& lastMatch() const { return lastMatch_; }

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void OnGameStart();
  void OnMatchEnd();
  void OnWatchAgain();
  std::string OnError(const std::string& line);
  void AtFrameEnd();

  engine::InputRecorder recorder_;
  uint64_t matchFrom_ = 0;
  bool matchEnded_ = false;
  bool inMatch_ = false;
  std::string lastMatch_;
  std::string errorPath_;  // written at the end of this frame
  int errorReplays_ = 0;
  static inline std::optional<std::string> watchRequest_;
};

}  // namespace netkick::app
