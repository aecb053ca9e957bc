// Replays in a player's run: the bot plays the first match from the title, the end screen's
// "watch again" is tapped and asks for the match's replay, which plays back to the recorded end
// state; the kept folder holds the newest ten; a stalled match's replay, saved beside the log
// and named in the watchdog's line, stalls again when played back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/AutoplayBot.h"
#include "app/GameApp.h"
#include "app/ReplayKeeper.h"
#include "app/ReplayRun.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/ReplayInput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/match/BallBehaviour.h"
#include "game/match/GameManager.h"
#include "game/match/RallyWatchdog.h"
#include "game/match/ScoreController.h"
#include "support/EngineFixture.h"

using netkick::app::ReplayKeeper;
using netkick::app::ReplayViewer;
using netkick::testing::TempDir;

namespace watch_again_test {

// A test hook that stalls the match: the first time the ball is in play after `after` frames,
// the score keeper goes, so the rally's end never leads to the next serve.
class ForcedStall : public engine::Component {
 public:
  uint64_t after = 0;
  bool done = false;
  void Awake() override { engine::DontDestroyOnLoad(&Object()); }
  void Update() override {
    BallBehaviour* ball = BallBehaviour::instance;
    if (done || !ball || ball->IsServing() || !GameManager::GamePlaying() || engine::InputRecorder::CurrentFrame() < after) return;
    if (ScoreController* score = engine::Engine::Current().FindObjectOfType<ScoreController>()) {
      engine::Engine::Current().Destroy(score);
      done = true;
    }
  }
};

class WatchAgainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPersistentDataPath(data.path());
    engine::Screen::Set(1080, 1920);
    engine::Console::ClearHistory();
    netkick::app::ResetForNewRun();
  }
  void TearDown() override {
    eng.reset();
    netkick::app::ResetForNewRun();
  }
  // A player's run from the title, with the bot's finger.
  void Launch(uint64_t seed, uint64_t stallAfter = 0) {
    engine::Random::InitState(seed);
    engine::Replay start = netkick::app::StartOfRun(seed, "Loader");
    ASSERT_EQ(netkick::app::BootGame(true, eng), 0);
    netkick::app::StartKeeping(std::move(start), true, {});
    if (stallAfter) AddStall(stallAfter);
    bot = engine::CreateObject("Autoplay");
    bot->AddComponent<netkick::app::AutoplayBot>()->seed = seed;
    eng->scenes().LoadScene("Loader");
  }
  static void AddStall(uint64_t after) { engine::CreateObject("Stall")->AddComponent<ForcedStall>()->after = after; }
  engine::Button* Button(const char* name) {
    for (engine::Button* b : eng->FindObjectsOfType<engine::Button>())
      if (b->Object().name() == name && b->Object().activeInHierarchy()) return b;
    return nullptr;
  }
  // Plays a replay file to its end headless; the verdict line.
  bool PlayBack(const std::string& path, std::string& line, uint64_t stallAfter = 0) {
    std::string error;
    auto replay = engine::Replay::Load(path, error);
    EXPECT_TRUE(replay) << error;
    if (!replay) return false;
    EXPECT_EQ(netkick::app::ReplayMismatch(*replay), "");
    ReplayViewer viewer;
    EXPECT_EQ(viewer.Begin(std::move(*replay), true, eng), 0);
    if (stallAfter) AddStall(stallAfter);
    viewer.Start();
    viewer.RunToEnd(*eng);
    return viewer.Verdict(line);
  }

  TempDir data;
  std::unique_ptr<engine::Engine> eng;
  engine::SceneObject* bot = nullptr;
};

TEST_F(WatchAgainTest, TheEndScreensWatchAgainPlaysTheMatchBackAsItWasPlayed) {
  Launch(21);
  engine::Button* watch = nullptr;
  ASSERT_TRUE(eng->StepUntil([&] { return (watch = Button("WatchAgainButton")) && netkick::app::AutoplayBot::Visible(*watch); },
                             900))
      << netkick::app::AutoplayBot::DescribeScreen();
  ASSERT_TRUE(ReplayKeeper::instance);
  const std::string kept = ReplayKeeper::instance->lastMatch();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(std::filesystem::path(kept).parent_path(), std::filesystem::path(data.path()) / "replays");

  // The bot's hand leaves; a finger taps "watch again" where it is on the screen.
  eng->DestroyImmediate(bot);
  auto finger = engine::ScriptedInput::Install();
  finger->Tap(engine::RectTransform::Of(watch->Object())->screenRect().center());
  std::optional<std::string> asked;
  ASSERT_TRUE(eng->StepUntil([&] { return (asked = ReplayKeeper::TakeWatchRequest()).has_value(); }, 2));
  EXPECT_EQ(*asked, kept);

  std::string line;
  EXPECT_TRUE(PlayBack(kept, line)) << line;
  EXPECT_NE(line.find(": the same"), std::string::npos) << line;
  std::string error;
  auto replay = engine::Replay::Load(kept, error);
  ASSERT_TRUE(replay);
  EXPECT_EQ(replay->reason, "match");
  EXPECT_GT(replay->watchFrom, 1u);  // the menus before the match run unseen
  EXPECT_LT(replay->watchFrom, replay->endFrame);
}

TEST_F(WatchAgainTest, AStalledMatchLeavesAReplayNamedInTheLogThatStallsAgain) {
  Launch(5, 60);
  ASSERT_TRUE(eng->StepUntil([] { return engine::Console::HistoryContains("Rally watchdog", engine::LogType::Error); }, 600))
      << RallyWatchdog::DescribeRally() << "; stalled " << (eng->FindObjectOfType<ForcedStall>() && eng->FindObjectOfType<ForcedStall>()->done);
  eng->Step(1.0f / 60.0f);  // the replay is written once the frame is over
  std::string logged;
  for (const auto& [type, text] : engine::Console::History())
    if (type == engine::LogType::Error && text.find("Rally watchdog") != std::string::npos) logged = text;
  const size_t named = logged.find(" (replay: ");
  ASSERT_NE(named, std::string::npos) << logged;
  const std::string path = logged.substr(named + 10, logged.find(')', named) - named - 10);
  EXPECT_EQ(std::filesystem::path(path).filename(), "replay-error-1.jsonl");
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(data.path()));  // beside log.txt

  engine::Console::ClearHistory();
  std::string line;
  EXPECT_TRUE(PlayBack(path, line, 60)) << line;
  EXPECT_NE(line.find(": the same"), std::string::npos) << line;
  EXPECT_TRUE(engine::Console::HistoryContains("Rally watchdog", engine::LogType::Error));
}

TEST(ReplayFolder, KeepsTheNewestTenAndNumbersOnFromTheHighest) {
  TempDir folder;
  for (int n : {1, 2, 3, 5, 8, 9, 10, 11, 12, 13, 14, 15}) std::ofstream(folder.file("match-" + std::to_string(n) + ".jsonl")) << "x";
  std::ofstream(folder.file("notes.txt")) << "x";
  std::ofstream(folder.file("match-x.jsonl")) << "x";
  ReplayKeeper::Prune(folder.path(), "match", ReplayKeeper::kReplaysKept);
  for (int n : {1, 2}) EXPECT_FALSE(std::filesystem::exists(folder.file("match-" + std::to_string(n) + ".jsonl"))) << n;
  for (int n : {3, 5, 8, 15}) EXPECT_TRUE(std::filesystem::exists(folder.file("match-" + std::to_string(n) + ".jsonl"))) << n;
  EXPECT_TRUE(std::filesystem::exists(folder.file("notes.txt")));
  EXPECT_TRUE(std::filesystem::exists(folder.file("match-x.jsonl")));
  EXPECT_EQ(ReplayKeeper::NextName(folder.path(), "match"), folder.file("match-16.jsonl"));
}

}  // namespace watch_again_test
