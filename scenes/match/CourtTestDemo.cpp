/*
 * Plays scripted serves through the input system until the user takes over. Each Update looks
 * first for a real press, then lets a running swipe finish, and only then counts the idle time
 * towards the next one.
 */
#include "scenes/match/CourtTestDemo.h"

#include "engine/core/Console.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "game/match/BallBehaviour.h"
#include "game/match/GameManager.h"

namespace netkick::scenes {

bool CourtTestDemo::UserTouched() const {
  if (engine::Input::GetMouseButtonDown(0)) return true;
  // The script's own touch carries kFinger and must be skipped, or the demonstration would stop
  // itself.
  for (const engine::Touch& t : engine::Input::touches())
    if (t.fingerId != kFinger && t.phase == engine::TouchPhase::Began) return true;
  return false;
}

void CourtTestDemo::Update() {
  if (userHere_) return;
  if (UserTouched()) {
    userHere_ = true;
    // Drops the rest of the swipe and lifts the finger, so no scripted drag stays held beside the
    // user's.
    if (finger_ && running_) {
      finger_->Clear();
      finger_->Release(kFinger);
    }
    engine::Console::Log("Court test: over to you");
    return;
  }
  if (running_) {
    running_ = !finger_->Idle();
    return;
  }
  const BallBehaviour* ball = BallBehaviour::instance;
  // Resetting the wait here gives every serve the full delay.
  if (shots.empty() || !ball || !ball->IsServing() || !GameManager::GamePlaying()) {
    idle_ = 0;
    return;
  }
  idle_ += engine::Time::unscaledDeltaTime();
  if (idle_ < idleBeforeDemo) return;
  if (!finger_) finger_ = engine::ScriptedInput::Install();
  // The index wraps round: three shots play as 0, 1, 2, 0.
  const DemoSwipe& s = shots[next_++ % shots.size()];
  const engine::Vector2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
  finger_->Swipe(s.from * screen, s.to * screen, s.seconds, kFinger);
  running_ = true;
  idle_ = 0;
}

void CourtTestDemo::OnDestroy() {
  if (!finger_ || !engine::Engine::HasCurrent()) return;
  if (auto* input = engine::Engine::Current().GetSystem<engine::InputSystem>()) input->RemoveSource(finger_);
}

}  // namespace netkick::scenes
