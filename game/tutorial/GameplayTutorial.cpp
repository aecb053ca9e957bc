/*
 * Teaches the serve, the return and the movement in that order during the tutorial match. The
 * opponent's hit ends the serve lesson and opens the return lesson; a swipe or an enemy score ends
 * that one and arms the movement lesson for the opponent's next hit; a click then finishes it. The
 * lessons are chained through shared static events, so a handler left behind would fire in the
 * wrong lesson. The time scale is shared as well: the return and movement hints slow it, and
 * EndReturnBallTutorial and RemoveSlowdown set it back to 1.
 */
#include "game/tutorial/GameplayTutorial.h"

#include <cmath>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIView.h"
#include "game/characters/EnemyBehaviour.h"
#include "game/match/BallBehaviour.h"
#include "game/match/GlobalManager.h"
#include "game/match/InputManager.h"
#include "game/match/ScoreController.h"
#include "game/match/TargetBehaviour.h"
#include "game/progression/LevelManager.h"
#include "game/specials/SpecialController.h"
#include "game/tutorial/GameplayManagerTutorial.h"
#include "game/tutorial/GameplayTutorialManager.h"

namespace {
using Self = GameplayTutorial;
using D0 = engine::Delegate<void()>;
using DHit = engine::Delegate<void(engine::Vector2, float)>;
using DBool = engine::Delegate<void(bool)>;
using DPoint = engine::Delegate<void(engine::Vector3)>;
using HitAction = Events<engine::Vector2, float>::Action;

// Several lesson views can open more than once, and a handler added twice would run twice for one
// event.
template <class E, class D>
void AddOnce(E& event, D d) {
  if (!event.Contains(d)) event += d;
}
}  // namespace

void GameplayTutorial::Awake() {
  instance = this;
  if (!_manager) _manager = engine::Engine::Current().FindObjectOfType<GameplayManagerTutorial>(true);
}

void GameplayTutorial::OnDestroy() {
  Unsubscribe();
  // Unsubscribe leaves these two handlers in place, because RemoveSlowdown has to outlast the last
  // lesson's FinishAll. They are removed here so that the event keeps no handler bound to a
  // destroyed object.
  GlobalManager::onPlayerHitBall.Remove(HitAction::Bind<&Self::RemoveSlowdown>(this));
  GlobalManager::onPlayerHitBall.Remove(HitAction::Bind<&Self::OnUserServed>(this));
  // Another instance may have taken the pointer in its own Awake; it is then left alone.
  if (instance == this) instance = nullptr;
}

void GameplayTutorial::OnEnable() {
  running_ = false;
  if (!LevelManager::IsTutorialMatch()) return;
  if (GameplayManagerTutorial::SavedAsCompleted()) {
    // Taught once per device: a replay of the first match is an ordinary match.
    AddOnce(GlobalManager::OnMatchStart, D0::Bind<&Self::CheckFirstSwipeTutorial>(this));
    return;
  }
  running_ = true;
  onMovementTutorial = onServeTutorial = onReturnTutorial = false;
  // Subscribed ahead of the step check at the end, so that an event raised by that check would be
  // heard.
  if (_serveTutorialEvent) _serveTutorialEvent->Subscribe(D0::Bind<&Self::InitServeTutorial>(this));
  // Handlers left from an earlier enable would open the later lessons at the opponent's first hit.
  GlobalManager::onEnemyHitBall -= DHit::Bind<&Self::ShowMovementView>(this);
  GlobalManager::onEnemyHitBall -= DHit::Bind<&Self::NewShowReturnBallView>(this);
  AddOnce(GlobalManager::onEnemyHitBall, DHit::Bind<&Self::OnOpponentHit>(this));
  if (auto* steps = engine::Engine::Current().FindObjectOfType<Tarnel::GameplayTutorialManager>(true)) {
    steps->_step = 0;
    steps->CheckTutorials();
  }
}

void GameplayTutorial::OnDisable() {
  if (LevelManager::IsTutorialMatch()) Unsubscribe();
}

void GameplayTutorial::Unsubscribe() {
  // FinishAll covers the handlers of the single lessons; OnOpponentHit spans the serve and the
  // return, so it is removed separately.
  FinishAll();
  GlobalManager::onEnemyHitBall -= DHit::Bind<&Self::OnOpponentHit>(this);
  GlobalManager::OnMatchStart -= D0::Bind<&Self::CheckFirstSwipeTutorial>(this);
}

void GameplayTutorial::ResetHitsToSpecial() {
  if (BallBehaviour* ball = BallBehaviour::instance) ball->ResetHitsToSpecial();
}

void GameplayTutorial::SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* s = o.Get()) s->SetActive(shown);
}

// ------------------------------------------------------------------ the serve lesson

void GameplayTutorial::InitServeTutorial() {
  // The lesson's hints wait for the match to start; until then only the flag is set.
  AddOnce(GlobalManager::OnMatchStart, D0::Bind<&Self::CheckFirstSwipeTutorial>(this));
  onServeTutorial = true;
}

void GameplayTutorial::CheckFirstSwipeTutorial() {
  if (!LevelManager::IsTutorialMatch()) return;
  // Reached when OnEnable found the tutorial saved as completed. The handler does its work once
  // and removes itself.
  if (!running_) {
    // The lessons are done on this device: every point counts from the first serve.
    if (ScoreController* score = _scoreController.Get()) score->debugMode = false;
    GlobalManager::OnMatchStart -= D0::Bind<&Self::CheckFirstSwipeTutorial>(this);
    return;
  }
  SetShown(swipeTutorial, true);
  SetShown(targetTutorialServe, true);
  // Stays set until EndMovementTutorial clears it at the end of the last lesson.
  if (EnemyBehaviour* enemy = EnemyBehaviour::instance) enemy->tutorialShoot = true;
  SetShown(serveTarget, false);
  ResetHitsToSpecial();
  if (LaunchRendererTutorial* arc = demonstrationArc.Get()) arc->TutorialTrajectory();
  // EndServeTutorial does not remove this handler; it removes itself at the first user hit after
  // the serve lesson.
  GlobalManager::onPlayerHitBall.Insert(HitAction::Bind<&Self::OnUserServed>(this), this, 0);
}

// The serve is away: its hints make room for the flight (a failed serve brings them back).
void GameplayTutorial::OnUserServed(engine::Vector2, float) {
  // The serve lesson is over, so this hit is an ordinary one and the hints are left alone.
  if (!onServeTutorial) {
    GlobalManager::onPlayerHitBall.Remove(HitAction::Bind<&Self::OnUserServed>(this));
    return;
  }
  SetShown(swipeTutorial, false);
  if (ScoreController* score = _scoreController.Get()) {
    SetShown(score->tutorialObject, false);
    SetShown(score->targetTutorial, false);
  }
  if (LaunchRendererTutorial* arc = demonstrationArc.Get()) arc->HideLine();
}

void GameplayTutorial::OnOpponentHit(engine::Vector2, float) {
  BallBehaviour* ball = BallBehaviour::instance;
  // Past this check, each opponent hit closes the serve lesson and opens the return view again,
  // until the ball reports the tutorial finished. EndReturnBallTutorial asks the ball for that
  // through FinishTutorial.
  if (!running_ || !ball || ball->TutorialFinished()) return;
  EndServeTutorial(engine::Vector2(0), 0);
  ShowReturnBallView(Character::Player);
}

void GameplayTutorial::EndServeTutorial(engine::Vector2, float) {
  // OnOpponentHit may call this for several hits. The flag is still set on the first one alone, so
  // step 0 is not reported again on later hits.
  const bool wasServeLesson = onServeTutorial;
  GlobalManager::OnMatchStart -= D0::Bind<&Self::CheckFirstSwipeTutorial>(this);
  InputManager::onSwipe -= DHit::Bind<&Self::EndServeTutorial>(this);
  DisableTutorial();
  if (wasServeLesson)
    if (GameplayManagerTutorial* m = _manager.Get()) m->EndStep(0);
  // From here on points count, as they do from the first serve when the tutorial was completed
  // earlier.
  if (ScoreController* score = _scoreController.Get()) score->debugMode = false;
  ResetHitsToSpecial();
  onServeTutorial = false;
}

// ------------------------------------------------------------------ the return lesson

void GameplayTutorial::InitReturnBallTutorial() {
  SetShown(targetTutorial, false);
  AddOnce(GlobalManager::onEnemyHitBall, DHit::Bind<&Self::NewShowReturnBallView>(this));
  onReturnTutorial = true;
}

void GameplayTutorial::NewShowReturnBallView(engine::Vector2, float) {
  ShowReturnBallView(Character::Player);
  ResetHitsToSpecial();
}

void GameplayTutorial::ShowReturnBallView(Character character) {
  if (character != Character::Player) return;
  // Two events can end the lesson: the user's swipe, or an enemy score when no swipe came. AddOnce
  // matters because this view may open again before either happens.
  AddOnce(InputManager::onSwipe, DHit::Bind<&Self::EndReturnBallTutorial>(this));
  AddOnce(GlobalManager::onEnemyScore, DBool::Bind<&Self::CallEndReturnBallTutorial>(this));
  SetShown(swipeTutorial, false);
  SetShown(targetTutorialServe, false);
  SetShown(shootTutorial, true);
  SetShown(returnTarget, true);
  if (engine::UIView* v = _returnBallView.Get()) v->Show();
  ResetHitsToSpecial();
  // An earlier hit may have left a wait running; without this stop two routines would bring up the
  // hints and set the slow motion.
  StopRoutine(indicators_);
  indicators_ = StartRoutine(IndicatorsWhenBallComes());
}

// The hints of the return come up, in slow motion, once the opponent's ball is over the net.
engine::Routine GameplayTutorial::IndicatorsWhenBallComes() {
  // Polls the ball's depth: at z = 0.2 it goes on waiting, at z = -0.6 it continues. A ball that
  // no longer exists ends the wait too, so the routine cannot hang.
  co_await engine::Wait::Until([] {
    BallBehaviour* ball = BallBehaviour::instance;
    return !ball || ball->transform().position().z < -0.5f;
  });
  DisplayReturnBallIndicators();
}

void GameplayTutorial::DisplayReturnBallIndicators() {
  // Stays slow until EndReturnBallTutorial restores the scale, after a swipe or an enemy score.
  engine::Time::SetTimeScale(_slowTime);
  SetShown(swipeTutorial, false);
  SetShown(targetTutorialServe, false);
  SetShown(shootTutorial, true);
  // The user has to be able to swipe now, since a swipe is what ends this lesson.
  if (BallBehaviour* ball = BallBehaviour::instance) ball->HoldSwipe(false);
  // HintLine loops without end, so the previous one is stopped before another starts.
  StopRoutine(hintLine_);
  hintLine_ = StartRoutine(HintLine());
}

void GameplayTutorial::PauseAndShowIndicator() { engine::Time::SetTimeScale(0); }

void GameplayTutorial::CallEndReturnBallTutorial(bool) {
  // The handler ignores its arguments, so zeros stand for the missing swipe.
  EndReturnBallTutorial(engine::Vector2(0), 0);
  ResetHitsToSpecial();
}

void GameplayTutorial::EndReturnBallTutorial(engine::Vector2, float) {
  // Undoes the slow motion of the hints. It is also correct when the swipe comes before they
  // appear, as the scale is then 1 already.
  engine::Time::SetTimeScale(1);
  // An early swipe can arrive while the routine still waits for the ball; left running, it would
  // slow the game after the lesson.
  StopRoutine(indicators_);
  // Whichever event came first removes both handlers, so the other cannot end the lesson a second
  // time.
  InputManager::onSwipe -= DHit::Bind<&Self::EndReturnBallTutorial>(this);
  GlobalManager::onEnemyScore -= DBool::Bind<&Self::CallEndReturnBallTutorial>(this);
  if (engine::UIView* v = _returnBallView.Get()) v->Hide();
  DisableTutorial();
  if (GameplayManagerTutorial* m = _manager.Get()) m->EndStep(1);
  GlobalManager::onEnemyHitBall -= DHit::Bind<&Self::NewShowReturnBallView>(this);
  SetShown(returnTarget, false);
  SetShown(serveTarget, false);
  // Must come before the opponent's next hit, or OnOpponentHit would open the return lesson again.
  if (BallBehaviour* ball = BallBehaviour::instance) ball->FinishTutorial();
  ResetHitsToSpecial();
  // Only arms the next lesson; its view opens when the opponent hits the ball again.
  InitMovementTutorial();
  onReturnTutorial = true;
}

// ------------------------------------------------------------------ the movement lesson

void GameplayTutorial::InitMovementTutorial() {
  // Keeps the movement lesson out of ordinary matches and out of a tutorial match already
  // completed on this device.
  if (!LevelManager::IsTutorialMatch() || !running_) return;
  AddOnce(GlobalManager::onEnemyHitBall, DHit::Bind<&Self::ShowMovementView>(this));
  ResetHitsToSpecial();
  if (EnemyBehaviour* enemy = EnemyBehaviour::instance) enemy->movementTutorialShoot = true;
}

void GameplayTutorial::ShowMovementView(engine::Vector2, float) {
  BallBehaviour* ball = BallBehaviour::instance;
  // The middle of the screen, used when the ball, its target or the camera is missing.
  engine::Vector2 at(0.5f, 0.5f);
  const engine::Camera* cam = engine::Camera::main();
  if (ball && ball->enemyTarget && cam) {
    const engine::Vector3 v = cam->WorldToViewportPoint(ball->enemyTarget->transform().position());
    // A target outside the view is held at the edge: a viewport x of 1.2 becomes 1.
    at = engine::Vector2(engine::Clamp01(v.x), engine::Clamp01(v.y));
  }
  if (engine::RectTransform* content = _movementContent.Get()) {
    // Both anchors get the same point, which pins the hint to the target's place on screen at any
    // resolution.
    content->SetAnchors(at, at);
    content->SetSizeDelta(engine::Vector2(0));
    // Within the last tenth at the right the hint is mirrored: x = 0.95 flips it, x = 0.5 does
    // not.
    content->transform().SetLocalScale(at.x > 0.9f ? engine::Vector3(-1, 1, 1) : engine::Vector3(1, 1, 1));
  }
  // Swipes are held back while the user is to click; EndMovementTutorial releases them.
  if (ball) ball->HoldSwipe(true);
  if (engine::UIView* v = _movementView.Get()) v->Show();
  ResetHitsToSpecial();
  engine::Time::SetTimeScale(_slowTime);
  engine::Console::Log("Initializing movement tutorial");
  onMovementTutorial = true;
  AddOnce(InputManager::onClick, DPoint::Bind<&Self::EndMovementTutorial>(this));
}

void GameplayTutorial::EndMovementTutorial(engine::Vector3) {
  // The flag is set by ShowMovementView, so a click at any other time does nothing.
  if (!onMovementTutorial) return;
  // The game stays slow after the click, giving the user time to reach the ball; RemoveSlowdown
  // ends it at the user's next hit.
  engine::Time::SetTimeScale(_slowTime);
  // Without this the opponent's next hit would open the movement view again.
  GlobalManager::onEnemyHitBall -= DHit::Bind<&Self::ShowMovementView>(this);
  InputManager::onClick -= DPoint::Bind<&Self::EndMovementTutorial>(this);
  if (BallBehaviour* ball = BallBehaviour::instance) ball->HoldSwipe(false);
  if (engine::UIView* v = _movementView.Get()) v->Hide();
  DisableTutorial();
  if (auto* input = engine::Engine::Current().FindObjectOfType<InputManager>(true)) input->SetActive(true);
  SetShown(serveTarget, false);
  ResetHitsToSpecial();
  engine::Console::Log("Movement tutorial");
  // Inserted before FinishAll, which leaves this handler alone, so it is still there for the
  // user's next hit.
  GlobalManager::onPlayerHitBall.Insert(HitAction::Bind<&Self::RemoveSlowdown>(this), this, 0);
  if (EnemyBehaviour* enemy = EnemyBehaviour::instance) enemy->tutorialShoot = false;
  onMovementTutorial = false;
  FinishAll();
  // All three lessons are done: the step past the list marks the tutorial completed and saved.
  if (GameplayManagerTutorial* m = _manager.Get()) m->EndStep(static_cast<int>(m->_tutorialEvents.size()));
}

void GameplayTutorial::RemoveSlowdown(engine::Vector2, float) {
  engine::Time::SetTimeScale(1);
  ResetHitsToSpecial();
  // Runs for one hit only; later hits must not fill the meter again.
  GlobalManager::onPlayerHitBall.Remove(HitAction::Bind<&Self::RemoveSlowdown>(this));
  // Comes after ResetHitsToSpecial so that the reset cannot undo it. The count is far above the
  // default threshold of 6, so the meter's next Update starts the special state.
  if (auto* sc = engine::Engine::Current().FindObjectOfType<SpecialController>(true)) sc->currentHits = 9999;
}

void GameplayTutorial::FinishAll() {
  // May run at any point of the tutorial, so it goes through the handlers of all three lessons,
  // including those not begun. OnOpponentHit, OnUserServed and RemoveSlowdown are left to others.
  if (_serveTutorialEvent) _serveTutorialEvent->Unsubscribe(D0::Bind<&Self::InitServeTutorial>(this));
  if (_movementTutorialEvent) _movementTutorialEvent->Unsubscribe(D0::Bind<&Self::InitMovementTutorial>(this));
  if (_returnBallTutorialEvent) _returnBallTutorialEvent->Unsubscribe(D0::Bind<&Self::InitReturnBallTutorial>(this));
  GlobalManager::OnMatchStart -= D0::Bind<&Self::CheckFirstSwipeTutorial>(this);
  InputManager::onSwipe -= DHit::Bind<&Self::EndServeTutorial>(this);
  GlobalManager::onEnemyHitBall -= DHit::Bind<&Self::ShowMovementView>(this);
  InputManager::onClick -= DPoint::Bind<&Self::EndMovementTutorial>(this);
  InputManager::onSwipe -= DHit::Bind<&Self::EndReturnBallTutorial>(this);
  GlobalManager::onEnemyScore -= DBool::Bind<&Self::CallEndReturnBallTutorial>(this);
  GlobalManager::onEnemyHitBall -= DHit::Bind<&Self::NewShowReturnBallView>(this);
}

void GameplayTutorial::DisableTutorial() {
  // Without a swipe hint the whole clean-up is skipped, including the hint line and the reset of
  // the hits.
  if (!swipeTutorial) return;
  SetShown(swipeTutorial, false);
  DisableRenderer();
  if (engine::RectTransform* line = lineRenderer.Get()) line->Object().SetActive(false);
  SetShown(shootTutorial, false);
  SetShown(targetTutorialSwipe, false);
  if (LaunchRendererTutorial* arc = demonstrationArc.Get()) arc->HideLine();
  // HintLine has no end of its own, so it is stopped together with the hints it draws for.
  StopRoutine(hintLine_);
  ResetHitsToSpecial();
}

// ------------------------------------------------------------------ the hint line

void GameplayTutorial::StartSwipe() {
  // Puts the hand back on the start point, so the bar begins at length 0 and grows as the hand
  // moves.
  if (engine::RectTransform* s = startingPoint.Get())
    if (engine::RectTransform* f = followingPoint.Get()) f->SetAnchoredPosition(s->anchoredPosition());
  lineOn_ = true;
  if (engine::RectTransform* line = lineRenderer.Get()) line->Object().SetActive(true);
  SetEnabled(true);
  // Draws at once: DisableRenderer left the bar at alpha 0, and drawing sets its colour again.
  DrawHintLine();
}

void GameplayTutorial::DisableRenderer() {
  lineOn_ = false;
  if (engine::RectTransform* line = lineRenderer.Get())
    if (auto* img = line->GetComponent<engine::Image>()) img->SetAlpha(0);
}

void GameplayTutorial::Update() {
  if (engine::SceneObject* stroke = strokeHint.Get()) {
    // The stroke hint belongs to both the serve and the return, so it shows while either of their
    // hints is active.
    const bool wanted = (swipeTutorial && swipeTutorial->activeSelf()) || (shootTutorial && shootTutorial->activeSelf());
    if (stroke->activeSelf() != wanted) stroke->SetActive(wanted);
  }
  if (lineOn_) DrawHintLine();
  // A failed serve brings the serve hint back (the score keeper shows it): its arc comes too.
  LaunchRendererTutorial* arc = demonstrationArc.Get();
  const BallBehaviour* ball = BallBehaviour::instance;
  // LineShown keeps the arc from being started again in each frame while it is already visible.
  if (arc && onServeTutorial && swipeTutorial && swipeTutorial->activeSelf() && ball && ball->IsServing() && !arc->LineShown())
    arc->TutorialTrajectory();
}

// The bar runs from the start point up to the moving hand, fading towards the hand.
void GameplayTutorial::DrawHintLine() {
  engine::RectTransform* line = lineRenderer.Get();
  engine::RectTransform* s = startingPoint.Get();
  engine::RectTransform* f = followingPoint.Get();
  if (!line || !s || !f) return;
  const engine::Vector2 a = s->anchoredPosition(), b = f->anchoredPosition();
  const engine::Vector2 d = b - a;
  const float length = glm::length(d);
  // The bar is centred between the two points and as tall as their distance: from (0, 0) to (0,
  // 200) it lies at (0, 100) with size 18 by 200.
  line->SetAnchoredPosition((a + b) * 0.5f);
  line->SetSizeDelta(engine::Vector2(18, length));
  // The angle is measured from straight up: a hand directly to the right gives -90 degrees. Below
  // a length of 0.001 there is no direction to follow, so the bar stays upright.
  const float angle = length > 1e-3f ? std::atan2(-d.x, d.y) : 0;
  line->transform().SetLocalRotation(engine::EulerDegrees(0, 0, angle * engine::kRad2Deg));
  if (auto* img = line->GetComponent<engine::Image>()) {
    // The colour blends with the length and reaches endColor at 400; a length of 100 gives a
    // quarter of the way.
    const float t = engine::Clamp01(length / 400.0f);
    img->SetColor(engine::Color(initialColor.r + (endColor.r - initialColor.r) * t, initialColor.g + (endColor.g - initialColor.g) * t,
                                initialColor.b + (endColor.b - initialColor.b) * t, initialColor.a + (endColor.a - initialColor.a) * t));
  }
}

engine::Routine GameplayTutorial::HintLine() {
  for (;;) {
    if (isActiveAndEnabled() && lineOn_) DrawHintLine();
    // Counted in real seconds, so the line keeps its pace while the time scale is lowered.
    co_await engine::Wait::RealSeconds(0.05f);
  }
}
