#pragma once
// The CourtTest scene, headless on a 1080x1920 portrait screen, with a scripted finger and a
// record of what the match hub heard: rally ends, points, swipes and taps.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/RigidBody.h"
#include "game/match/BallBehaviour.h"
#include "game/match/GlobalManager.h"
#include "game/match/InputManager.h"
#include "game/match/LaunchRendererArc.h"
#include "game/match/TargetBehaviour.h"
#include "game/specials/SpecialController.h"
#include "scenes/match/CourtTestDemo.h"
#include "scenes/match/CourtTestDirector.h"
#include "scenes/match/CourtTestScene.h"
#include "scenes/match/StandInPlayer.h"
#include "support/EngineFixture.h"
#include "support/Listen.h"

namespace netkick::testing {

struct HubRecord {
  std::vector<engine::Vector3> rallyEnds;  // where the ball was at each end of a rally
  int playerPoints = 0, enemyPoints = 0;
  bool lastInside = false;
  std::vector<engine::Vector2> swipes;
  std::vector<float> swipeDurations;
  std::vector<engine::Vector3> clicks;
};

class CourtTest : public EngineTest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr engine::Vector2 kServeFrom{540, 420};
  // A third of the screen's height.
  static constexpr float kThird = 1920.0f / 3.0f;

  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::Set(1080, 1920);
    GlobalManager::paused = false;
    SpecialController::specialEnable = false;
    engine::SceneManager::Register("CourtTest", scenes::BuildCourtTestScene);
    engine().scenes().LoadScene("CourtTest");
    Step(2);
    // The scene's demonstration would play the serves these cases make themselves.
    if (auto* demo = engine::Engine::Current().FindObjectOfType<scenes::CourtTestDemo>()) engine::Destroy(demo);
    ball = BallBehaviour::instance;
    ASSERT_NE(ball, nullptr);
    body = ball->rigidBody.Get();
    inputManager = engine::Engine::Current().FindObjectOfType<InputManager>();
    player = engine::Engine::Current().FindObjectOfType<scenes::StandInPlayer>();
    arc = LaunchRendererArc::Instance;
    finger = engine::ScriptedInput::Install();
    listeners_.push_back(std::make_shared<Listen<BallBehaviour*>>(
        GlobalManager::onBallHitGround, [this](BallBehaviour* b) { hub.rallyEnds.push_back(b->transform().position()); }));
    listeners_.push_back(std::make_shared<Listen<bool>>(GlobalManager::onPlayerScore, [this](bool in) {
      ++hub.playerPoints;
      hub.lastInside = in;
    }));
    listeners_.push_back(std::make_shared<Listen<bool>>(GlobalManager::onEnemyScore, [this](bool in) {
      ++hub.enemyPoints;
      hub.lastInside = in;
    }));
    listeners_.push_back(std::make_shared<Listen<engine::Vector2, float>>(InputManager::onSwipe, [this](engine::Vector2 s, float d) {
      hub.swipes.push_back(s);
      hub.swipeDurations.push_back(d);
    }));
    listeners_.push_back(
        std::make_shared<Listen<engine::Vector3>>(InputManager::onClick, [this](engine::Vector3 p) { hub.clicks.push_back(p); }));
    WaitForServe();
  }

  void TearDown() override {
    listeners_.clear();
    finger.reset();
    EngineTest::TearDown();
  }

  // The court test's director hands the serve back after each point; some cases look longer.
  void StopDirector() {
    if (auto* d = engine::Engine::Current().FindObjectOfType<scenes::CourtTestDirector>()) engine::Destroy(d);
    Step();
  }

  // Until the ball has settled at the serve spot and input counts.
  void WaitForServe() { Step(40); }

  // A finger drag from `from` by `delta` pixels over `seconds`, released at the end.
  void Drag(engine::Vector2 from, engine::Vector2 delta, float seconds) {
    finger->Swipe(from, from + delta, seconds);
    Step(static_cast<int>(seconds * 60) + 4);
  }
  // Steps until the rally has ended (or `seconds` passed); true if it did.
  bool StepUntilRallyEnd(float seconds = 6) {
    size_t before = hub.rallyEnds.size();
    return engine().StepUntil([&] { return hub.rallyEnds.size() > before; }, seconds);
  }

  BallBehaviour* ball = nullptr;
  engine::RigidBody* body = nullptr;
  InputManager* inputManager = nullptr;
  scenes::StandInPlayer* player = nullptr;
  LaunchRendererArc* arc = nullptr;
  std::shared_ptr<engine::ScriptedInput> finger;
  HubRecord hub;

 private:
  std::vector<std::shared_ptr<void>> listeners_;
};

}  // namespace netkick::testing
