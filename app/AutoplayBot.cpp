/*
 * Plays the user's side through one scripted finger, with at most one gesture begun per frame.
 * Update waits for the finger and the loading curtain, then tries a button, then the bonus stage,
 * then the rally. Ball-hit events keep the incoming state that the rally branch works from, and
 * Serve and Return both end in SwipeUp. The random choices share rng_, so the order of draws
 * shapes a seeded run. Scene look-ups are cached against the engine's component version and must
 * be refreshed before use.
 */
#include "app/AutoplayBot.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/PlayerBehaviour.h"
#include "game/match/BallBehaviour.h"
#include "game/match/DragShot.h"
#include "game/match/GameManager.h"
#include "game/match/GlobalManager.h"
#include "game/match/InputManager.h"
#include "game/match/MatchManager.h"
#include "game/progression/LoadingUIView.h"
#include "game/tutorial/GameplayTutorial.h"
#include "engine/render/Camera.h"
#include "game/match/TargetBehaviour.h"
#include "game/minigame/PongBall.h"
#include "game/minigame/PongBarrel.h"
#include "game/minigame/PongController.h"
#include "game/minigame/PongPlayer.h"
#include "game/presentation/CanvasManager.h"
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace netkick::app {
namespace {
using Hit = engine::Delegate<void(engine::Vector2, float)>;
using HitAction = Events<engine::Vector2, float>::Action;
}  // namespace

// The order is a priority: when several of these are visible, PressAButton takes the earliest
// name. namedButtons_ uses the same indices.
const std::vector<std::string>& AutoplayBot::ButtonNames() {
  static const std::vector<std::string> names = {"PopupCloseButton", "StartButton", "PlayButton", "PlayBonusButton", "NextMatchButton",
                                                 "ClaimButton", "RetryButton"};
  return names;
}

AutoplayBot::Hand AutoplayBot::HandOfSkill(float skill) {
  const float clumsy = 1 - std::clamp(skill, 0.0f, 1.0f);
  Hand h;
  h.mistakeRate = 0.4f * clumsy;
  h.serveMistakeRate = 0.16f * clumsy;
  h.reactionMax = h.reactionMin + 0.3f * clumsy;
  return h;
}

void AutoplayBot::Awake() {
  engine::DontDestroyOnLoad(&Object());
  finger_ = engine::ScriptedInput::Install();
  GlobalManager::onEnemyHitBall += Hit::Bind<&AutoplayBot::OnEnemyHitBall>(this);
  GlobalManager::onPlayerHitBall.Insert(HitAction::Bind<&AutoplayBot::OnPlayerHitBall>(this), this, 0);
}

void AutoplayBot::OnDestroy() {
  GlobalManager::onEnemyHitBall -= Hit::Bind<&AutoplayBot::OnEnemyHitBall>(this);
  // finger_ is empty if Awake never ran, and at shutdown the engine may already be gone, so the
  // input system is asked for only after both checks.
  if (!finger_ || !engine::Engine::HasCurrent()) return;
  if (auto* input = engine::Engine::Current().GetSystem<engine::InputSystem>()) input->RemoveSource(finger_);
}

// Each call advances rng_, so adding, dropping or reordering a draw changes the later choices of a
// run with the same seed.
float AutoplayBot::Draw(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
bool AutoplayBot::Chance(float p) { return Draw(0, 1) < p; }

// Resets the whole answer to a ball, so no attempts or waiting time carry over from the last one.
// The reaction time drawn here is compared with incomingFor_, which PlayTheBall advances only once
// the ball is on the user's side.
void AutoplayBot::OnEnemyHitBall(engine::Vector2, float) {
  incoming_ = true;
  incomingFor_ = 0;
  attempts_ = 0;
  reaction_ = Draw(hand.reactionMin, hand.reactionMax);
}

// Clearing the flag is what ends the retries in Return once a swipe has connected.
void AutoplayBot::OnPlayerHitBall(engine::Vector2, float) { incoming_ = false; }

// Seeding in Start lets a seed assigned after Awake still count.
void AutoplayBot::Start() { rng_.seed(seed ^ 0x5EEDB07ULL); }

void AutoplayBot::Update() {
  // The waits further down are advanced only when this test passes, so they stand still while a
  // gesture is running.
  if (!finger_->Idle()) return;
  if (LoadingUIView::instance && LoadingUIView::instance->curtainClosed()) return;
  if (PressAButton()) return;
  PlayTheBall();
}

// What a player sees: the button's own picture drawn by its canvas, mostly opaque, taking
// touches, of a pressable size (screens are hidden by scaling them away too), its middle on the
// screen.
bool AutoplayBot::Visible(const engine::Button& b) {
  if (!b.IsInteractable()) return false;
  engine::RectTransform* rt = engine::RectTransform::Of(b.Object());
  engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
  engine::Graphic* picture = rt ? rt->graphic() : nullptr;
  if (!canvas || !picture) return false;
  bool drawn = false;
  // A picture that is not among the canvas's elements leaves drawn false. The element's alpha and
  // the picture's own colour are tested apart, since either can make it faint.
  for (const engine::CanvasElement& e : canvas->elements())
    if (e.graphic == picture) drawn = e.alpha > 0.5f && e.raycastable && picture->color().a > 0.5f;
  const engine::Rect r = rt->screenRect();
  // The width sets the limit for both sides: on a screen 1000 pixels wide, a button less than 30
  // pixels wide or high counts as unseen.
  const float minimum = 0.03f * static_cast<float>(engine::Screen::width());
  const engine::Vector2 c = r.center();
  // The centre is tested because PressAButton taps there; a button partly off the edge can still
  // pass.
  return drawn && r.width >= minimum && r.height >= minimum && c.x >= 0 && c.y >= 0 && c.x <= engine::Screen::width() && c.y <= engine::Screen::height();
}

std::string AutoplayBot::DescribeScreen() {
  engine::Engine& e = engine::Engine::Current();
  std::string out = "scenes:";
  for (size_t i = 0; i < e.scenes().sceneCount(); ++i) out += " " + e.scenes().GetSceneAt(i)->name();
  if (CanvasManager* c = CanvasManager::instance)
    if (engine::Animator* a = c->matchEndAnimator.Get()) {
      engine::AnimatorStateInfo i = a->GetCurrentStateInfo();
      out += fmt::format("; end screens in {} at {:.2f}{}", i.name, i.normalizedTime, a->Object().activeInHierarchy() ? "" : " (off)");
    }
  const BallBehaviour* ball = BallBehaviour::instance;
  const PlayerBehaviour* player = e.FindObjectOfType<PlayerBehaviour>();
  out += fmt::format("; game {}; ball {}; player {}", GameManager::GamePlaying() ? "playing" : "not playing",
                     ball ? (ball->IsServing() ? "serving" : "in play") : "none", player ? (player->serving ? "serving" : "not serving") : "none");
  if (ball) out += fmt::format(" (started {}, can shoot {})", ball->GameStarted(), ball->CanShoot());
  if (const InputManager* input = e.FindObjectOfType<InputManager>())
    out += fmt::format("; swipes {}", input->swipeActive ? "on" : "off");
  out += fmt::format("; time scale {:.2f}{}", engine::Time::timeScale(), GlobalManager::paused ? ", paused" : "");
  out += fmt::format("; curtain {}; buttons:", LoadingUIView::instance && LoadingUIView::instance->curtainClosed() ? "closed" : "open");
  // Buttons are listed whether or not ButtonNames holds them, so one the bot does not look for
  // still shows in the log. An entry reads like PlayButton(on seen, 100,200 300x80).
  for (engine::Button* b : e.FindObjectsOfType<engine::Button>(true)) {
    engine::RectTransform* rt = engine::RectTransform::Of(b->Object());
    const engine::Rect r = rt ? rt->screenRect() : engine::Rect{};
    out += fmt::format(" {}({}{}{}, {:.0f},{:.0f} {:.0f}x{:.0f})", b->Object().name(), b->Object().activeInHierarchy() ? "on" : "off",
                       b->IsInteractable() ? "" : " locked", Visible(*b) ? " seen" : "", r.x, r.y, r.width, r.height);
  }
  return out;
}

void AutoplayBot::RefreshCache() {
  engine::Engine& e = engine::Engine::Current();
  // cachedVersion_ starts at the largest 64-bit value, so the first call fills the lists. They
  // hold raw pointers that are good only for this version.
  if (cachedVersion_ == e.componentsVersion()) return;
  cachedVersion_ = e.componentsVersion();
  const std::vector<std::string>& names = ButtonNames();
  namedButtons_.assign(names.size(), {});
  for (engine::Button* b : engine::Button::Live())
    for (size_t i = 0; i < names.size(); ++i)
      if (b->Object().name() == names[i]) namedButtons_[i].push_back(b);
  players_ = PlayerBehaviour::Live();
  pongFound_ = false;
}

// RefreshCache has to run first, because it clears pongFound_ when the components have changed.
void AutoplayBot::RefreshPongCache() {
  RefreshCache();
  if (pongFound_) return;
  pongFound_ = true;
  kickers_ = engine::Engine::Current().FindObjectsOfType<PongPlayer>(true);
  pongBalls_ = engine::Engine::Current().FindObjectsOfType<PongBall>(true);
}

template <class T>
static const T* FirstActive(const std::vector<T*>& found) {
  for (const T* t : found)
    if (t->isActiveAndEnabled()) return t;
  return nullptr;
}

const PlayerBehaviour* AutoplayBot::ActivePlayer() const { return FirstActive(players_); }

// A button is pressed once it has been on screen, and pressable, for a moment.
bool AutoplayBot::PressAButton() {
  RefreshCache();
  engine::Button* found = nullptr;
  for (const std::vector<engine::Button*>& named : namedButtons_) {
    for (engine::Button* b : named)
      if (b->isActiveAndEnabled() && Visible(*b)) {
        found = b;
        break;
      }
    if (found) break;
  }
  // A different button, or none, restarts the wait, so the time seen must be unbroken.
  if (found != seenButton_) {
    seenButton_ = found;
    buttonSeen_ = 0;
  }
  if (!found) return false;
  buttonSeen_ += engine::Time::unscaledDeltaTime();
  // Returning true while still waiting keeps PlayTheBall from swiping with a button on show.
  if (buttonSeen_ < hand.buttonWait) return true;
  finger_->Tap(engine::RectTransform::Of(found->Object())->screenRect().center(), 0.08f, kFinger);
  ++taps_;
  // Forgetting the button means that, if the tap did not remove it, the full wait passes before
  // the next tap.
  seenButton_ = nullptr;
  return true;
}

// Returns true whenever a PongController exists, kick or no kick, which keeps the rally code out
// of the bonus stage. A negative kickWait_ means that no wait is drawn yet.
bool AutoplayBot::PlayPong() {
  const PongController* rules = PongController::instance;
  if (!rules) return false;
  RefreshPongCache();
  const PongPlayer* kicker = FirstActive(kickers_);
  const PongBall* ball = FirstActive(pongBalls_);
  if (!rules->playing() || !kicker || !kicker->canAttack || !ball || PongController::barrelsPositions.empty()) {
    kickWait_ = -1;
    return true;
  }
  if (kickWait_ < 0) kickWait_ = Draw(hand.serveWaitMin, hand.serveWaitMax);
  kickWait_ -= engine::Time::unscaledDeltaTime();
  if (kickWait_ > 0) return true;
  kickWait_ = -1;
  const auto& standing = PongController::barrelsPositions;
  // Stopping the draw at 0.999 keeps the index in range: with 3 barrels the product is at most
  // 2.997, so the index is 0, 1 or 2.
  const PongBarrel* barrel = standing[static_cast<size_t>(Draw(0, 0.999f) * static_cast<float>(standing.size()))].Get();
  if (!barrel) return true;
  engine::Vector3 aim = barrel->transform().position();
  // A clean kick lands near the barrel (the kick is pulled onto it); a bad one goes far wide.
  const bool wide = Chance(hand.mistakeRate + 0.1f);
  // off is a distance along the ground, turned to a random direction by angle. With the default
  // mistakeRate of 0.2, three kicks in ten are wide on average.
  const float off = wide ? Draw(2.6f, 3.4f) : Draw(0, 1.2f);
  const float angle = Draw(0, 6.2832f);
  aim += engine::Vector3(off * std::cos(angle), 0, off * std::sin(angle));
  engine::Vector2 swipe = PongPlayer::SwipeTowards(aim, ball->transform().position().x);
  if (auto data = GlobalManager::GetGameData()) swipe = swipe / engine::Vector2(data->sensibilityX, data->sensibilityY);
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const engine::Vector2 from(0.5f * w, 0.2f * h);
  // Both parts of this swipe are scaled by the screen width, unlike SwipeUp, which measures length
  // in heights.
  finger_->Swipe(from, from + swipe * w, Draw(0.12f, 0.25f), kFinger);
  ++swipes_;
  return true;
}

void AutoplayBot::PlayTheBall() {
  if (PlayPong()) return;
  RefreshCache();
  const BallBehaviour* ball = BallBehaviour::instance;
  const PlayerBehaviour* player = ActivePlayer();
  if (!ball || !player || !GameManager::GamePlaying() || GlobalManager::paused) {
    // A serve interrupted here draws a new wait afterwards instead of resuming the old one.
    serveWait_ = -1;
    return;
  }
  if (ball->IsServing() && player->serving) {
    incoming_ = false;
    if (serveWait_ < 0) serveWait_ = Draw(hand.serveWaitMin, hand.serveWaitMax);
    serveWait_ -= engine::Time::unscaledDeltaTime();
    if (serveWait_ <= 0) Serve();
    return;
  }
  serveWait_ = -1;
  // The tutorial's movement lesson asks for a touch where the ball will land.
  if (const GameplayTutorial* lessons = GameplayTutorial::instance; lessons && lessons->onMovementTutorial) {
    TapLanding();
    return;
  }
  if (!incoming_ || ball->LastCharacterHit() != Character::Oponnent) return;
  // A player watching the landing marker lets a ball that lands out go by.
  if (hand.aimed && !MatchManager::courtBounds.Contains(engine::Vector2(ball->TargetPosition().x, ball->TargetPosition().z))) {
    incoming_ = false;
    return;
  }
  // The ball is watched from the moment it comes over the net to the user's side.
  if (ball->transform().position().z >= 0) return;
  incomingFor_ += engine::Time::unscaledDeltaTime();
  if (incomingFor_ >= reaction_) Return();
}

// One draw decides whether there is a mistake and a second picks among four equal kinds, so a rate
// of 0.2 gives each kind 0.05.
AutoplayBot::Mistake AutoplayBot::DrawMistake(float rate) {
  if (!Chance(rate)) return Mistake::None;
  switch (std::uniform_int_distribution<int>(0, 3)(rng_)) {
    case 0: return Mistake::Short;
    case 1: return Mistake::Long;
    case 2: return Mistake::Wide;
    default: return Mistake::Late;
  }
}

// The sideways part, in screen widths, of a swipe `length` screen heights long that sends the
// ball from the character's spot towards the middle of the far half: a player aims at the court,
// not straight ahead. The drag's sideways pull is its raw width while its forward pull grows with
// its length (see DragShot), so the share is worked out in the drag's own reference pixels.
float AutoplayBot::TowardsTheMiddle(float length) const {
  // The look-ups are fresh: the caller's frame refreshed them and nothing has run since.
  const PlayerBehaviour* player = ActivePlayer();
  if (!player) return 0;
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  if (w <= 0 || h <= 0) return 0;
  const float toReference = DragShot::kReferenceScreenHeight / h;
  const DragShotTuning tuning;
  // The screen height cancels out, leaving length times the reference height, so the same share of
  // the screen gives the same force at any resolution, up to maxShootForce.
  const float forward = std::min(1.0f, length * h * toReference / tuning.maxSwipeMagnitude) * tuning.maxShootForce;
  constexpr float kFlight = 11;  // metres the ball travels forward, about, to the far half's middle
  // Sideways travel per metre forward is pull / forward, so this pull brings x to 0 after kFlight
  // metres. From x = 2.2 it is -0.2 of forward.
  const float pull = -player->transform().position().x * forward / kFlight;
  return pull / toReference / w;
}

void AutoplayBot::Serve() {
  serveWait_ = -1;
  // The sideways draw is made even when an aimed hand replaces it, so it always takes its place in
  // the sequence.
  float length = Draw(0.28f, 0.34f), sideways = Draw(-0.05f, 0.05f);
  if (hand.aimed) sideways = TowardsTheMiddle(length) + Draw(-hand.spread, hand.spread);
  switch (DrawMistake(hand.serveMistakeRate)) {
    case Mistake::Short: length = Draw(0.1f, 0.15f); break;
    case Mistake::Long: length = Draw(0.55f, 0.65f); break;
    case Mistake::Wide: sideways = Chance(0.5f) ? 0.35f : -0.35f; break;
    default: break;
  }
  SwipeUp(length, sideways, 0.3f);
}

void AutoplayBot::Return() {
  // A swipe that the character could not take yet is tried again a moment later.
  if (attempts_ >= 3) {
    incoming_ = false;
    return;
  }
  float length = Draw(0.26f, 0.33f), sideways = Draw(-0.07f, 0.07f);
  if (hand.aimed) sideways = TowardsTheMiddle(length) + Draw(-hand.spread, hand.spread);
  // Only the first try can go wrong; drawing again for each retry would raise the share of balls
  // spoiled above mistakeRate.
  Mistake m = attempts_ == 0 ? DrawMistake(hand.mistakeRate) : Mistake::None;
  switch (m) {
    case Mistake::Short: length = Draw(0.08f, 0.14f); break;
    case Mistake::Long: length = Draw(0.55f, 0.7f); break;
    case Mistake::Wide: sideways = Chance(0.5f) ? 0.4f : -0.4f; break;
    case Mistake::Late:
      // Too late to matter: the ball is left to land.
      incoming_ = false;
      return;
    case Mistake::None: break;
  }
  ++attempts_;
  reaction_ = incomingFor_ + 0.3f;
  SwipeUp(length, sideways, 0.15f);
}

void AutoplayBot::TapLanding() {
  const BallBehaviour* ball = BallBehaviour::instance;
  const engine::Camera* cam = engine::Camera::main();
  // With no target or camera yet, nothing is tapped and the next frame tries again.
  if (!ball || !ball->enemyTarget || !cam) return;
  const engine::Vector3 p = cam->WorldToScreenPoint(ball->enemyTarget->transform().position());
  finger_->Tap(engine::Vector2(p.x, p.y), 0.08f, kFinger);
  ++taps_;
}

// On a 1000 by 2000 screen, length 0.3 and sideways 0.05 run from (500, 440) to (550, 1040).
void AutoplayBot::SwipeUp(float length, float sideways, float seconds) {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const engine::Vector2 from(0.5f * w, 0.22f * h);
  finger_->Swipe(from, from + engine::Vector2(sideways * w, length * h), seconds, kFinger);
  ++swipes_;
}

}  // namespace netkick::app
