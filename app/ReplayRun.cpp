/*
 * Rebuilds a recorded run's starting conditions and steps the engine through its input. Begin
 * prepares the process and boots the engine, Start installs the input and loads the scene, and
 * then either repeated Advance calls or RunToEnd play the frames. Verdict finally compares state
 * hashes. The count of played frames decides what is hidden, what is shown and when playback ends.
 */
#include "app/ReplayRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "app/AutoplayCareer.h"
#include "app/GameApp.h"
#include "app/RunState.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/ReplayInput.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/text/Localization.h"
#include "scenes/GameAssets.h"

namespace netkick::app {
namespace {
// Each replayed frame advances by this same step. Viewing speed changes how many steps run per
// shown frame, not their length.
constexpr float kFrameTime = 1.0f / 60.0f;
// Frames run unseen per shown frame on the way to the watched part: the window stays alive.
constexpr uint64_t kBurst = 600;
}  // namespace

std::string DataVersion() {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  const fs::path root = engine::Application::assetsPath();
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  // Directory order is unspecified, and the hash depends on the order of the files.
  std::sort(files.begin(), files.end());
  uint64_t h = 1469598103934665603ULL;
  auto add = [&](const std::string& bytes) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ULL;
    h = (h ^ 0xFF) * 1099511628211ULL;  // a file's end, so moving bytes between files counts
  };
  for (const fs::path& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The path is taken relative to the assets folder with forward slashes, so where the game is
    // installed does not alter the hash, while renaming a file does.
    add(fs::relative(f, root, ec).generic_string());
    add(text.str());
  }
  return engine::Replay::HashText(h);
}

std::string ReplayMismatch(const engine::Replay& r) {
  if (r.version != engine::Application::version())
    return fmt::format("it was recorded by netkick {}, and this is netkick {}", r.version, engine::Application::version());
  // Hashing reads all the data files, so it is done only once the versions agree.
  if (const std::string here = DataVersion(); r.dataVersion != here)
    return fmt::format("it was recorded with other designer data (data version {}, this game's is {})", r.dataVersion, here);
  return {};
}

void ResetForNewRun() {
  engine::PreferenceStore::Close();
  GameAssets::Unload();
  engine::Localization::OverrideSystemLanguage(std::nullopt);
  ResetRunState();
}

int ReplayViewer::Begin(engine::Replay replay, bool headless, std::unique_ptr<engine::Engine>& eng) {
  replay_ = std::move(replay);
  played_ = 0;
  // The old engine goes first, before the store is closed and the assets are unloaded.
  eng.reset();
  ResetForNewRun();
  // The replay's store lives in memory: playing it back never touches the player's saves.
  engine::PreferenceStore::Open(":memory:");
  // Store, language, screen and seed are set before booting, so that whatever start-up reads or
  // draws matches the recorded start.
  engine::PreferenceStore::Restore(replay_.store);
  engine::Localization::OverrideSystemLanguage(replay_.language);
  engine::Screen::Set(replay_.screenWidth, replay_.screenHeight);
  engine::Random::InitState(replay_.seed);
  if (int refused = BootGame(headless, eng)) return refused;
  // Checked after booting, because that is what sets up the scenes. On refusal the engine stays in
  // the caller's pointer.
  if (!engine::SceneManager::IsRegistered(replay_.scene)) {
    std::fprintf(stderr, "netkick: the replay starts in a scene this game does not have: '%s'\n", replay_.scene.c_str());
    return 2;
  }
  return 0;
}

void ReplayViewer::Start() {
  if (engine::Screen::width() != replay_.screenWidth || engine::Screen::height() != replay_.screenHeight)
    std::fprintf(stderr, "netkick: the screen is %dx%d, the replay's was %dx%d: its touches may land elsewhere\n",
                 engine::Screen::width(), engine::Screen::height(), replay_.screenWidth, replay_.screenHeight);
  // Installed before the scene is loaded, so its first frame already runs on recorded input.
  engine::ReplayInput::Install(replay_.frames);
  // Live input is kept out of the game but still steers the viewer. The callback holds this
  // object's address, so the viewer must not move or die while it is installed.
  engine::InputSystem::Get()->refusedPush = [this](const engine::InputEvent& e) { HearRefused(e); };
  engine::Engine::Current().scenes().LoadScene(replay_.scene);
}

void ReplayViewer::HearRefused(const engine::InputEvent& e) {
  using K = engine::InputEvent::Kind;
  if (e.kind == K::FingerDown || (e.kind == K::MouseDown && e.id == 0)) NextSpeed();
  if (e.kind != K::KeyDown) return;
  const auto key = static_cast<engine::KeyCode>(e.id);
  if (key == engine::KeyCode::Alpha1) speed = 1;
  if (key == engine::KeyCode::Alpha2) speed = 2;
  if (key == engine::KeyCode::Alpha4) speed = 4;
  if (key == engine::KeyCode::Escape) stopRequested = true;
}

void ReplayViewer::StepOne(engine::Engine& eng) {
  eng.Step(kFrameTime);
  ++played_;
}

bool ReplayViewer::Advance(engine::Engine& eng, float realDt) {
  drew_ = false;
  if (stopRequested || played_ >= replay_.endFrame) return false;
  // With watchFrom at 1500, three calls stop at frames 600, 1200 and 1499, and frame 1500 is the
  // first one shown. Time spent here is not added to carry_.
  if (played_ + 1 < replay_.watchFrom) {
    eng.SetRenderSkipped(true);
    const uint64_t until = std::min(replay_.watchFrom - 1, played_ + kBurst);
    while (played_ < until) StepOne(eng);
    eng.SetRenderSkipped(false);
    return true;
  }
  // Owed time is capped at four frames times the speed, so a long stall is not followed by a rush
  // to catch up.
  carry_ = std::clamp(carry_ + static_cast<double>(realDt) * speed, 0.0, 4.0 * speed * kFrameTime);
  // At speed 2, a gap of 0.02 s owes 0.04 s, or 2.4 frames: two run and about 0.0067 s is carried
  // over. Rounding up can overdraw the debt, hence the floor at zero below. The minimum stops
  // playback exactly at endFrame.
  const int steps = static_cast<int>(std::min<uint64_t>(std::lround(carry_ / kFrameTime), replay_.endFrame - played_));
  carry_ = std::max(0.0, carry_ - steps * kFrameTime);
  for (int i = 0; i < steps; ++i) {
    // Only the last step of the batch is drawn.
    eng.SetRenderSkipped(i + 1 < steps);
    StepOne(eng);
  }
  eng.SetRenderSkipped(false);
  drew_ = steps > 0;
  return true;
}

uint64_t ReplayViewer::RunToEnd(engine::Engine& eng) {
  while (played_ < replay_.endFrame) StepOne(eng);
  return played_;
}

// Returns false only when two hashes were compared and differ; an early stop or a missing recorded
// hash gives true with a note in the line. It hashes the current state, so call it before anything
// steps the engine further.
bool ReplayViewer::Verdict(std::string& line) const {
  const uint64_t hash = AutoplayCareer::StateHash();
  line = fmt::format("replayed {} of {} frames [state {}]", played_, replay_.endFrame, engine::Replay::HashText(hash));
  if (played_ < replay_.endFrame) {
    line += "; stopped before the end";
    return true;
  }
  if (!replay_.stateHash) {
    line += "; the replay holds no recorded state to compare";
    return true;
  }
  const bool same = *replay_.stateHash == hash;
  line += fmt::format("; recorded [state {}]: {}", engine::Replay::HashText(*replay_.stateHash),
                      same ? "the same" : "they differ, the replay did not play back as recorded");
  return same;
}

}  // namespace netkick::app
