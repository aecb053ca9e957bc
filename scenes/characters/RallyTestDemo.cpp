/*
 * Plays the user's side of the rally with scripted swipes until a real touch takes over. Update
 * first looks for that touch, then lets any running swipe finish, and only then decides between
 * serving and answering. The scripted finger is installed at the first swipe and removed in
 * OnDestroy, which also drops the event binding made in Awake.
 */
#include "scenes/characters/RallyTestDemo.h"

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "game/characters/PlayerBehaviour.h"
#include "game/match/BallBehaviour.h"
#include "game/match/GameManager.h"
#include "game/match/GlobalManager.h"

namespace netkick::scenes {
namespace {
using DHit = engine::Delegate<void(engine::Vector2, float)>;
}

void RallyTestDemo::Awake() { GlobalManager::onEnemyHitBall += DHit::Bind<&RallyTestDemo::OnEnemyHitBall>(this); }

void RallyTestDemo::OnDestroy() {
  GlobalManager::onEnemyHitBall -= DHit::Bind<&RallyTestDemo::OnEnemyHitBall>(this);
  // No finger exists if no swipe was ever made, and the engine may already be gone at shutdown.
  if (!finger_ || !engine::Engine::HasCurrent()) return;
  if (auto* input = engine::Engine::Current().GetSystem<engine::InputSystem>()) input->RemoveSource(finger_);
}

bool RallyTestDemo::UserTouched() const {
  if (engine::Input::GetMouseButtonDown(0)) return true;
  // The demo's own finger is left out, or its first swipe would count as the user taking over.
  for (const engine::Touch& t : engine::Input::touches())
    if (t.fingerId != kFinger && t.phase == engine::TouchPhase::Began) return true;
  return false;
}

void RallyTestDemo::SwipeUp(float length, float sideways, float seconds) {
  if (!finger_) finger_ = engine::ScriptedInput::Install();
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // Lengths are shares of the screen. On 1000 by 2000, a length of 0.3 and a sideways 0.04 swipe
  // from (500, 440) to (540, 1040).
  const engine::Vector2 from(0.5f * w, 0.22f * h);
  finger_->Swipe(from, from + engine::Vector2(sideways * w, length * h), seconds, kFinger);
}

void RallyTestDemo::Update() {
  if (userHere_) return;
  if (UserTouched()) {
    userHere_ = true;
    // Emptied and lifted, so a half-made swipe does not run on beside the user's touch.
    if (finger_) {
      finger_->Clear();
      finger_->Release(kFinger);
    }
    engine::Console::Log("Rally test: over to you");
    return;
  }
  if (finger_ && !finger_->Idle()) return;
  const BallBehaviour* ball = BallBehaviour::instance;
  const PlayerBehaviour* player = engine::Engine::Current().FindObjectOfType<PlayerBehaviour>();
  if (!ball || !player || !GameManager::GamePlaying()) {
    // Restarts the pause, so the next serve waits its full length.
    idle_ = 0;
    return;
  }
  if (ball->IsServing() && player->serving) {
    // Unscaled time, so slow motion does not stretch the wait.
    idle_ += engine::Time::unscaledDeltaTime();
    if (idle_ < idleBeforeServe) return;
    idle_ = 0;
    SwipeUp(engine::Random::Range(0.28f, 0.34f), engine::Random::Range(-0.04f, 0.04f), 0.3f);
    return;
  }
  // The opponent's ball has come over the net: answer it once.
  if (!answered_ && ball->LastCharacterHit() == Character::Oponnent && ball->transform().position().z < 0) {
    // Set before swiping, so later frames with the same ball do not swipe again.
    answered_ = true;
    SwipeUp(engine::Random::Range(0.26f, 0.33f), engine::Random::Range(-0.06f, 0.06f), 0.15f);
  }
}

}  // namespace netkick::scenes
