/*
 * Records the run's input and saves it as numbered replay files. Events during a frame only note
 * what is wanted: a finished match sets a flag, and a logged error reserves a file name. The
 * frame-end hook then takes a snapshot, writes it and prunes old files. A whole-run recording goes
 * through the same snapshot but is written when WriteRecord is called.
 */
#include "app/ReplayKeeper.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <fmt/format.h>

#include "app/AutoplayCareer.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "game/match/GlobalManager.h"
#include "game/presentation/EndGameManager.h"

namespace netkick::app {
namespace {

using D0 = engine::Delegate<void()>;
namespace fs = std::filesystem;

// The keeper's hook at the very end of a frame, when the frame's state is whole.
struct FrameEndHook : engine::EngineSystem {
  ReplayKeeper* keeper = nullptr;
  // AtFrameEnd is private, so the hook reaches it through a pointer to a lambda made inside Awake,
  // which has access.
  void (*call)(ReplayKeeper*) = nullptr;
  void FrameEnd() override {
    if (keeper && call) call(keeper);
  }
};

// N of "prefix-N.jsonl", or -1.
long long NumberOf(const std::string& name, const std::string& prefix) {
  const std::string head = prefix + "-", tail = ".jsonl";
  // With prefix "match", "match-12.jsonl" gives 12 and "match-.jsonl" gives -1. The length test
  // comes first so that the digit count computed below cannot wrap around.
  if (name.size() <= head.size() + tail.size() || name.rfind(head, 0) != 0 ||
      name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
    return -1;
  const std::string digits = name.substr(head.size(), name.size() - head.size() - tail.size());
  // The 12-digit limit keeps stoll within range. A longer number is treated as a foreign file,
  // neither pruned nor counted.
  if (digits.size() > 12 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoll(digits);
}

// Sorts by number rather than by text, so 9 comes before 10. A folder that cannot be opened gives
// an empty list instead of an exception.
std::vector<std::pair<long long, fs::path>> Numbered(const std::string& folder, const std::string& prefix) {
  std::vector<std::pair<long long, fs::path>> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (long long n = NumberOf(it->path().filename().string(), prefix); n >= 0) out.emplace_back(n, it->path());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

std::optional<std::string> ReplayKeeper::TakeWatchRequest() {
  auto r = std::move(watchRequest_);
  // A moved-from optional still holds a value, so without this reset the next call would return a
  // spent request.
  watchRequest_.reset();
  return r;
}

void ReplayKeeper::Prune(const std::string& folder, const std::string& prefix, int keep) {
  auto files = Numbered(folder, prefix);
  // Removes the lowest numbers first: with 12 files and keep at 10, indexes 0 and 1 go. The sum
  // avoids the unsigned wrap that a subtraction would give when there are fewer files than keep,
  // which must not be negative.
  for (size_t i = 0; i + static_cast<size_t>(keep) < files.size(); ++i) {
    std::error_code ec;
    fs::remove(files[i].second, ec);
  }
}

std::string ReplayKeeper::NextName(const std::string& folder, const std::string& prefix) {
  auto files = Numbered(folder, prefix);
  // Files 3 and 7 lead to 8. Gaps are not refilled, so a higher number means a newer file. Nothing
  // is created here, so two calls before a save return the same name.
  const long long next = files.empty() ? 1 : files.back().first + 1;
  return (fs::path(folder) / fmt::format("{}-{}.jsonl", prefix, next)).string();
}

engine::Replay ReplayKeeper::Snapshot(const char* reason, uint64_t watchFrom) const {
  engine::Replay r = start;
  r.reason = reason;
  // Only marks where watching begins; the frames still run from the start of the run, since
  // playback has to pass through them to reach that point.
  r.watchFrom = watchFrom;
  r.frames = recorder_.frames();
  r.endFrame = engine::InputRecorder::CurrentFrame();
  r.stateHash = AutoplayCareer::StateHash();
  return r;
}

bool ReplayKeeper::WriteRecord() const {
  // No path means no recording was asked for, which counts as success.
  if (recordPath.empty()) return true;
  std::string error;
  const engine::Replay r = Snapshot("record", 0);
  if (!r.Save(recordPath, error)) {
    std::fprintf(stderr, "netkick: the replay was not recorded: %s\n", error.c_str());
    return false;
  }
  std::printf("netkick: recorded %llu frames to %s [state %s]\n", static_cast<unsigned long long>(r.endFrame),
              recordPath.c_str(), engine::Replay::HashText(*r.stateHash).c_str());
  return true;
}

// Set keepMatches and saveOnError before this runs: the "watch again" offer and the error
// annotator are decided here once.
void ReplayKeeper::Awake() {
  engine::DontDestroyOnLoad(&Object());
  instance = this;
  recorder_.Attach();
  auto& hook = engine::Engine::Current().System<FrameEndHook>();
  hook.keeper = this;
  hook.call = [](ReplayKeeper* k) { k->AtFrameEnd(); };
  GlobalManager::onGameStart += D0::Bind<&ReplayKeeper::OnGameStart>(this);
  GlobalManager::onPlayerWin += D0::Bind<&ReplayKeeper::OnMatchEnd>(this);
  GlobalManager::onPlayerLose += D0::Bind<&ReplayKeeper::OnMatchEnd>(this);
  EndGameManager::watchAgainRequested += D0::Bind<&ReplayKeeper::OnWatchAgain>(this);
  EndGameManager::watchAgainOffered = keepMatches;
  if (saveOnError) engine::Console::errorAnnotator = [this](const std::string& line) { return OnError(line); };
}

void ReplayKeeper::OnDestroy() {
  if (instance == this) instance = nullptr;
  recorder_.Detach();
  // The hook is detached only if it still serves this keeper, so a newer keeper that has taken it
  // over stays connected.
  if (auto* hook = engine::Engine::Current().GetSystem<FrameEndHook>(); hook && hook->keeper == this) hook->keeper = nullptr;
  GlobalManager::onGameStart -= D0::Bind<&ReplayKeeper::OnGameStart>(this);
  GlobalManager::onPlayerWin -= D0::Bind<&ReplayKeeper::OnMatchEnd>(this);
  GlobalManager::onPlayerLose -= D0::Bind<&ReplayKeeper::OnMatchEnd>(this);
  EndGameManager::watchAgainRequested -= D0::Bind<&ReplayKeeper::OnWatchAgain>(this);
  EndGameManager::watchAgainOffered = false;
  if (saveOnError) engine::Console::errorAnnotator = nullptr;
}

void ReplayKeeper::OnGameStart() {
  matchFrom_ = engine::InputRecorder::CurrentFrame();
  inMatch_ = true;
}

void ReplayKeeper::OnMatchEnd() {
  matchEnded_ = keepMatches;
  // Takes effect at once, so an error logged in the frame that ends a match is watched from the
  // beginning of the run.
  inMatch_ = false;
}

void ReplayKeeper::OnWatchAgain() {
  // lastMatch_ is the last match saved successfully; before the first such save the request is
  // ignored.
  if (!lastMatch_.empty()) watchRequest_ = lastMatch_;
}

// The replay is written once the frame is over, so its end state is a whole frame's.
std::string ReplayKeeper::OnError(const std::string&) {
  // Errors within one frame share one file: three of them get the same name and use up one of the
  // allowed replays.
  if (errorPath_.empty()) {
    if (errorReplays_ >= kMaxErrorReplays) return " (no replay saved: too many errors this run)";
    ++errorReplays_;
    errorPath_ = NextName(engine::Application::persistentDataPath(), "replay-error");
  }
  return " (replay: " + errorPath_ + ")";
}

void ReplayKeeper::AtFrameEnd() {
  std::string error;
  if (matchEnded_) {
    // Cleared before saving, so a failed save is not retried every frame.
    matchEnded_ = false;
    const std::string folder = engine::Application::persistentDataPath() + "/" + kFolder;
    engine::EnsureDirectory(folder);
    const std::string path = NextName(folder, "match");
    if (Snapshot("match", matchFrom_).Save(path, error)) {
      lastMatch_ = path;
      Prune(folder, "match", kReplaysKept);
    } else {
      engine::Console::Warning("Replay of the match not kept: " + error);
    }
  }
  if (!errorPath_.empty()) {
    const std::string path = std::move(errorPath_);
    // Emptied before the save, so an error logged while saving can reserve a new name for the next
    // frame end.
    errorPath_.clear();
    // Watched from the start of the match under way, if any.
    if (Snapshot("error", inMatch_ ? matchFrom_ : 0).Save(path, error))
      Prune(engine::Application::persistentDataPath(), "replay-error", kReplaysKept);
    else
      engine::Console::Warning("The replay named in the error above was not saved: " + error);
  }
}

}  // namespace netkick::app
