/*
 * Watches the match loop for stalls. The events hooked in Awake each call Progress, which restarts
 * a clock, except for the end of the match, which stops the watch. Update runs that clock while
 * the match is live and the user has no serve to make, and when it reaches kStuckSeconds it logs
 * one error with the text from DescribeRally. It only reads the state of the match and never
 * changes it, so it cannot free a stuck rally itself.
 */
#include "game/match/RallyWatchdog.h"

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/match/BallBehaviour.h"
#include "game/match/GameManager.h"
#include "game/match/GlobalManager.h"
#include "game/match/InputManager.h"
#include "game/match/MatchManager.h"
#include "game/match/ScoreController.h"

namespace {
using Self = RallyWatchdog;
using D0 = engine::Delegate<void()>;
using DHit = engine::Delegate<void(engine::Vector2, float)>;
using DBall = engine::Delegate<void(BallBehaviour*)>;
using HitAction = Events<engine::Vector2, float>::Action;
using ServeAction = Events<>::Action;

const char* StateName(MatchState s) {
  switch (s) {
    case MatchState::Starting: return "starting";
    case MatchState::Serving: return "serving";
    case MatchState::Play: return "play";
    case MatchState::End: return "end";
    case MatchState::Versus: return "versus";
  }
  // The switch has no default, so a value outside the enum, such as one cast from a bad number,
  // ends here.
  return "?";
}
}  // namespace

void RallyWatchdog::Awake() {
  GlobalManager::OnMatchStart += D0::Bind<&Self::OnMatchStart>(this);
  GlobalManager::onPlayerWin += D0::Bind<&Self::OnMatchEnd>(this);
  GlobalManager::onPlayerLose += D0::Bind<&Self::OnMatchEnd>(this);
  GlobalManager::onPlayerHitBall.Insert(HitAction::Bind<&Self::OnShot>(this), this, 0);
  GlobalManager::onEnemyHitBall += DHit::Bind<&Self::OnEnemyShot>(this);
  GlobalManager::onBallHitGround += DBall::Bind<&Self::OnRallyEnd>(this);
  GlobalManager::putPlayerToServe.Insert(ServeAction::Bind<&Self::OnUserServe>(this), this, 0);
  GlobalManager::putEnemyToServe.Insert(ServeAction::Bind<&Self::OnEnemyServe>(this), this, 0);
  GlobalManager::OnRoundTransitionEnd += D0::Bind<&Self::OnTransitionEnd>(this);
  // ScoreController raises this after it has set up a repeated tutorial serve, a path that scores
  // no point and starts no round transition.
  GlobalManager::onTutorialServeFailed += D0::Bind<&Self::OnServeRepeated>(this);
}

// Must mirror Awake line for line: a subscription added there and not removed here would call into
// a destroyed component.
void RallyWatchdog::OnDestroy() {
  GlobalManager::OnMatchStart -= D0::Bind<&Self::OnMatchStart>(this);
  GlobalManager::onPlayerWin -= D0::Bind<&Self::OnMatchEnd>(this);
  GlobalManager::onPlayerLose -= D0::Bind<&Self::OnMatchEnd>(this);
  GlobalManager::onPlayerHitBall.Remove(HitAction::Bind<&Self::OnShot>(this));
  GlobalManager::onEnemyHitBall -= DHit::Bind<&Self::OnEnemyShot>(this);
  GlobalManager::onBallHitGround -= DBall::Bind<&Self::OnRallyEnd>(this);
  GlobalManager::putPlayerToServe.Remove(ServeAction::Bind<&Self::OnUserServe>(this));
  GlobalManager::putEnemyToServe.Remove(ServeAction::Bind<&Self::OnEnemyServe>(this));
  GlobalManager::OnRoundTransitionEnd -= D0::Bind<&Self::OnTransitionEnd>(this);
  GlobalManager::onTutorialServeFailed -= D0::Bind<&Self::OnServeRepeated>(this);
}

// Keeps the pointer, not a copy, so callers must pass text that lives on, as the string literals
// in the header do. Clearing reported_ lets the next stall be logged.
void RallyWatchdog::Progress(const char* what) {
  last_ = what;
  stuckFor_ = 0;
  reported_ = false;
}

const InputManager* RallyWatchdog::Input() {
  // Shared by all callers and searched for again only while the reference is empty, because
  // UserMayServe asks for it on each watched frame.
  static engine::Ref<InputManager> input;
  if (!input) input = engine::Engine::Current().FindObjectOfType<InputManager>(true);
  return input.Get();
}

bool RallyWatchdog::UserMayServe() {
  const BallBehaviour* ball = BallBehaviour::instance;
  // Without a ball the answer is already no, so the search for the input is skipped.
  const InputManager* input = ball ? Input() : nullptr;
  // Each condition matters: a serve of the user's that waits while play is closed or swipes are
  // off is a stall, and the clock must run for it.
  return ball && ball->IsServing() && !ball->EnemyServing() && !ball->HasHitNet() && GameManager::GamePlaying() && input &&
         input->swipeActive;
}

// Each part copes with a missing object, since a stall may be caused by one: no ball is reported
// as such, a missing GameManager gives an unknown server, and absent input or score is left out.
std::string RallyWatchdog::DescribeRally() {
  std::string out;
  if (const BallBehaviour* b = BallBehaviour::instance) {
    const engine::Vector3 p = b->transform().position();
    out += fmt::format(
        "ball at ({:.2f}, {:.2f}, {:.2f}), {}{}{}{}, last hit by {}, can make point {}, already shot {}, rally ended {}, "
        "pending press {}",
        p.x, p.y, p.z, b->IsServing() ? "waiting for a serve" : "in play", b->EnemyServing() ? " (opponent's)" : "",
        b->HasHitNet() ? ", net hit" : "", b->Scored() ? ", scored" : "",
        b->LastCharacterHit() == Character::Player ? "the user" : "the opponent", b->CanMakePoint(), b->AlreadyShot(), b->rallyEnded(),
        b->IsPressed());
  } else {
    out += "no ball";
  }
  out += fmt::format("; match state {}; play {}; next server {}", StateName(MatchManager::currentMatchState),
                     GameManager::GamePlaying() ? "live" : "not live",
                     GameManager::Instance ? (GameManager::Instance->IsPlayerServing() ? "the user" : "the opponent") : "unknown");
  const BallBehaviour* b = BallBehaviour::instance;
  if (const InputManager* input = b ? Input() : nullptr)
    out += fmt::format("; swipes {}", input->swipeActive ? "on" : "off");
  if (const auto* score = engine::Engine::Current().FindObjectOfType<ScoreController>())
    out += fmt::format("; score {}-{}{}", score->playerScore, score->enemyScore, score->debugMode ? " (tutorial serve lesson)" : "");
  out += fmt::format("; time scale {:.2f}", engine::Time::timeScale());
  return out;
}

void RallyWatchdog::Update() {
  // While paused or at time scale 0 the clock holds its value instead of restarting, so a stall
  // already under way goes on being counted afterwards.
  if (!watching_ || GlobalManager::paused || engine::Time::timeScale() <= 0) return;
  // Restarts the clock but leaves reported_ alone, so after a report it takes a Progress call to
  // allow another.
  if (UserMayServe()) {
    // The user's turn may last as long as they like.
    stuckFor_ = 0;
    return;
  }
  stuckFor_ += engine::Time::deltaTime();
  // The limit itself counts as stuck: 14.9 s stays quiet and 15 s reports. Setting the flag next
  // keeps a lasting stall from logging on every later frame.
  if (reported_ || stuckFor_ < kStuckSeconds) return;
  reported_ = true;
  ++reports_;
  engine::Console::Error(fmt::format("Rally watchdog: nothing has moved the match on for {:.0f} s since the {}; {}", stuckFor_,
                                     last_, DescribeRally()));
}
