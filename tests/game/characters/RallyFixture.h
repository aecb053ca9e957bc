#pragma once
// The RallyTest scene, headless on a 1080x1920 portrait screen, with the designer data loaded,
// a scripted finger and a record of what the match hub heard.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/RigidBody.h"
#include "game/characters/EnemyBehaviour.h"
#include "game/characters/PlayerBehaviour.h"
#include "game/characters/CharactersConfig.h"
#include "scenes/GameAssets.h"
#include "game/match/BallBehaviour.h"
#include "game/match/GameManager.h"
#include "game/match/GlobalManager.h"
#include "game/match/InputManager.h"
#include "game/match/MatchManager.h"
#include "game/progression/LevelManager.h"
#include "game/specials/SpecialController.h"
#include "scenes/characters/RallyTestDemo.h"
#include "scenes/characters/RallyTestDirector.h"
#include "scenes/characters/RallyTestScene.h"
#include "support/EngineFixture.h"
#include "support/Listen.h"

namespace netkick::testing {

struct RallyRecord {
  std::vector<std::string> hits;  // "enemy" and "player", in order
  std::vector<engine::Vector2> enemyAims;
  std::vector<Character> controls;
  int playerPoints = 0, enemyPoints = 0, rallyEnds = 0;
};

class RallyTest : public EngineTest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::Set(1080, 1920);
    GlobalManager::paused = false;
    SpecialController::specialEnable = false;
    GameAssets::LoadAll();
    // A mid-career opponent: quick enough to reach a deep return from the net.
    LevelManager::Career().currentEnemy = GameAssets::characters()->Find(Opponent());
    LevelManager::AnswerMatchQueries(true);  // the career's answers, without a level flow
    engine::SceneManager::Register("RallyTest", scenes::BuildRallyTestScene);
    engine().scenes().LoadScene("RallyTest");
    Step(2);
    ball = BallBehaviour::instance;
    ASSERT_NE(ball, nullptr);
    player = engine::Engine::Current().FindObjectOfType<PlayerBehaviour>();
    enemy = EnemyBehaviour::instance;
    ASSERT_TRUE(player && enemy);
    // The scene's demonstration would play the user's side the cases play themselves.
    if (auto* demo = engine::Engine::Current().FindObjectOfType<scenes::RallyTestDemo>()) engine::Destroy(demo);
    finger = engine::ScriptedInput::Install();
    Record();
  }

  void TearDown() override {
    listeners_.clear();
    finger.reset();
    engine_.reset();
    GameAssets::Unload();
    LevelManager::Career().currentEnemy = nullptr;
    LevelManager::AnswerMatchQueries(false);
    EngineTest::TearDown();
  }

  void Record() {
    listeners_.push_back(std::make_shared<Listen<engine::Vector2, float>>(GlobalManager::onEnemyHitBall, [this](engine::Vector2 a, float) {
      hub.hits.push_back("enemy");
      hub.enemyAims.push_back(a);
    }));
    listeners_.push_back(std::make_shared<Listen<engine::Vector2, float>>(GlobalManager::onPlayerHitBallServing,
                                                                          [this](engine::Vector2, float) { hub.hits.push_back("serve"); }));
    listeners_.push_back(std::make_shared<Listen<Character>>(GlobalManager::onCharacterControlBall,
                                                             [this](Character c) { hub.controls.push_back(c); }));
    listeners_.push_back(std::make_shared<Listen<bool>>(GlobalManager::onPlayerScore, [this](bool) { ++hub.playerPoints; }));
    listeners_.push_back(std::make_shared<Listen<bool>>(GlobalManager::onEnemyScore, [this](bool) { ++hub.enemyPoints; }));
    listeners_.push_back(std::make_shared<Listen<BallBehaviour*>>(GlobalManager::onBallHitGround, [this](BallBehaviour*) { ++hub.rallyEnds; }));
    playerHit_ = Events<engine::Vector2, float>::Action::FromCallable([this](engine::Vector2, float) { hub.hits.push_back("player"); });
    GlobalManager::onPlayerHitBall.Insert(playerHit_, player, 100);
  }

  virtual std::string Opponent() const { return "marcos"; }

  // The score keeper's hand-over after an opponent's point: the opponent serves next.
  void GiveServeToOpponent() {
    if (GameManager::Instance) GameManager::Instance->_isPlayerServing = false;
    GlobalManager::putEnemyToServe.Trigger();
  }

  // A ball in play that stays put: the opponent's shot went and the user took the ball at once.
  void TakeAnOpponentsShot() {
    ball->OnEnemyHitBall(engine::Vector2(0.5f, 0.25f), 1.0f);
    ball->OnCharacterControl(Character::Player);
  }

  // A swipe up the screen, `length` reference pixels long, made over `seconds`.
  void SwipeUp(float length = 640, float seconds = 0.15f, float sideways = 0) {
    engine::Vector2 from(540, 420);
    finger->Swipe(from, from + engine::Vector2(sideways, length), seconds);
  }

  // Frames until `condition` holds (at most `seconds`), or -1.
  int FramesUntil(const std::function<bool()>& condition, float seconds) {
    for (int i = 0; i <= static_cast<int>(seconds * 60); ++i) {
      if (condition()) return i;
      Step(1);
    }
    return -1;
  }
  bool StepUntil(const std::function<bool()>& condition, float seconds) { return engine().StepUntil(condition, seconds); }
  size_t Hits(const std::string& who) const { return static_cast<size_t>(std::count(hub.hits.begin(), hub.hits.end(), who)); }

  BallBehaviour* ball = nullptr;
  PlayerBehaviour* player = nullptr;
  EnemyBehaviour* enemy = nullptr;
  std::shared_ptr<engine::ScriptedInput> finger;
  RallyRecord hub;

 private:
  std::vector<std::shared_ptr<void>> listeners_;
  Events<engine::Vector2, float>::Action playerHit_;
};

}  // namespace netkick::testing
