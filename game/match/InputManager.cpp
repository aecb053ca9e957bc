/*
 * Turns one pointer into either a swipe or a tap on the court, and feeds the same pointer to the
 * ball's drag shot. Each frame Update samples the drag, ReadPointer sets the started, moved and
 * ended flags, and at most one of InputStart, InputMove and InputEnd runs. inputStarted marks a
 * press in progress, while canShoot says whether that press may become a shot. Other components
 * can cut a press short through SetActive, which drops it, or ForceInputEnd, which releases it.
 */
#include "game/match/InputManager.h"

#include <cmath>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "game/match/BallBehaviour.h"
#include "game/match/CharacterLink.h"
#include "game/match/GameManager.h"
#include "game/match/GlobalManager.h"
#include "game/match/SpecialMeterLink.h"

namespace {
using Self = InputManager;
using DBool = engine::Delegate<void(bool)>;
using DQuery = engine::Delegate<bool()>;
}  // namespace

void InputManager::Awake() {
  if (!lineRenderer && !lineRendererPrefab.empty())
    if (engine::SceneObject* o = engine::Resources::Instantiate(lineRendererPrefab))
      lineRenderer = o->GetComponent<engine::LineRenderer>();
  if (lineRenderer) lineRenderer->Object().SetActive(false);
  setEnable += DBool::Bind<&Self::SetActive>(this);
  // These two requests have a single slot each, so assigning replaces whichever input answered
  // before; setEnable is an event and can hold several listeners.
  forceInputEnd = DQuery::Bind<&Self::ForceInputEnd>(this);
  GlobalManager::setSwipeActive = DBool::Bind<&Self::SetSwipeActive>(this);
  Object().SetName("InputManager");
  // Only touch 0 is ever read, which is all a single-finger game needs of multi-touch.
}

void InputManager::Start() {
  if (!mainCamera)
    if (engine::SceneObject* cam = engine::Engine::Current().FindWithTag("MainCamera"))
      mainCamera = cam->GetComponent<engine::Camera>();
  if (fillImage) fillImage->Object().SetActive(true);
  if (!bar) bar = engine::Engine::Current().FindObjectOfType<SpecialMeterLink>(true);
}

void InputManager::OnDestroy() {
  setEnable -= DBool::Bind<&Self::SetActive>(this);
  // The slot is emptied only if it still points here. An input created later may already have
  // taken it over, and clearing it then would leave the requests unanswered.
  if (forceInputEnd == DQuery::Bind<&Self::ForceInputEnd>(this)) forceInputEnd = {};
  if (GlobalManager::setSwipeActive == DBool::Bind<&Self::SetSwipeActive>(this)) GlobalManager::setSwipeActive = {};
}

BallBehaviour* InputManager::Ball() const { return BallBehaviour::instance; }

engine::Camera* InputManager::Camera() const { return mainCamera ? mainCamera.Get() : engine::Camera::main(); }

bool InputManager::PlayLive() { return GameManager::GamePlaying(); }

engine::Vector2 InputManager::Normalise(engine::Vector2 point, int screenWidth) {
  if (screenWidth <= 0) return point;
  return point / static_cast<float>(screenWidth);
}

engine::Vector2 InputManager::RotateForCamera(engine::Vector2 swipe, float yawDegrees) {
  float a = yawDegrees;
  if (a > 180) a = 180 - a;
  const float r = 2.0f * a * engine::kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {swipe.x * c - swipe.y * s, swipe.x * s + swipe.y * c};
}

// Solves for height 0 along the ray: from a height of 10 with a direction y of -0.5, the distance
// is 20. A nearly level ray is refused before the division, and a ray pointing away from the
// ground gives a negative distance and is refused too. On false, `ground` is left untouched.
bool InputManager::CourtPoint(const engine::Camera& camera, engine::Vector2 point, engine::Vector3& ground) {
  engine::Ray ray = camera.ScreenPointToRay(point);
  if (std::abs(ray.direction.y) < 1e-6f) return false;
  const float distance = -ray.origin.y / ray.direction.y;
  if (!(distance >= 0) || !std::isfinite(distance)) return false;
  ground = ray.GetPoint(distance);
  return true;
}

// ------------------------------------------------------------------ the switch

void InputManager::SetActive(bool enabled) {
  swipeActive = enabled;
  if (!enabled) {
    if (lineRenderer) lineRenderer->Object().SetActive(false);
    // The dropped press takes its drag with it: the ball must not go on composing it.
    if (inputStarted)
      if (BallBehaviour* ball = Ball()) ball->DropPress();
    // With this cleared, the finger's later release is ignored by InputEnd.
    inputStarted = false;
  }
  if (onSetEnable.HasSubscribers()) onSetEnable.Invoke(enabled);
}

bool InputManager::ForceInputEnd() {
  // The stored position is a fraction of the screen width, but InputEnd takes pixels: 0.5 on a
  // 1080-pixel-wide screen goes back to 540.
  return InputEnd(inputCurrentPosition * static_cast<float>(engine::Screen::width()));
}

// ------------------------------------------------------------------ every frame

void InputManager::ReadPointer(engine::Vector2& point) {
  if (engine::Input::touchCount() == 0) {
    // The mouse acts as the finger: held it drags, let go it releases.
    const bool held = engine::Input::GetMouseButton(0);
    ended = inputStarted && !held;
    moved = inputStarted && held;
    started = engine::Input::GetMouseButtonDown(0);
    point = engine::Input::mousePosition();
    return;
  }
  const engine::Touch touch = engine::Input::GetTouch(0);
  const PlayerLink* player = Ball() ? Ball()->Player() : nullptr;
  // Without a ball or a player there is no distance to test, so the lift counts at once. When the
  // ball is out of reach, `ended` stays false and the press lives on until no touch is listed; the
  // mouse branch then ends it, provided the button is up.
  const bool nearBall = !player || player->BallDistance() < kLiftReach;
  moved = inputStarted && (touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary);
  ended = inputStarted && nearBall && touch.phase == engine::TouchPhase::Ended;
  started = touch.phase == engine::TouchPhase::Began;
  point = touch.position;
}

engine::Vector2 InputManager::PointerReference() {
  engine::Vector2 p = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Input::mousePosition();
  // The drag is scaled by the screen height, unlike the swipe, which Normalise scales by the
  // width; the two kinds of coordinates must not be mixed.
  return DragShot::ToReferencePixels(p, engine::Screen::height());
}

// A touch that has just lifted is still listed for its last frame; it is not down any more.
bool InputManager::PointerDown() {
  for (const engine::Touch& t : engine::Input::touches())
    if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled) return true;
  // The mouse counts only when no touch is listed, so a finger in its last frame cannot be taken
  // for a held button.
  return engine::Input::touchCount() == 0 && engine::Input::GetMouseButton(0);
}

void InputManager::Update() {
  BallBehaviour* ball = Ball();
  // The drag goes on with the pointer as it was before this frame's press or release.
  if (ball && !GlobalManager::paused) ball->DragSample(PointerReference(), PointerDown());
  // During the ball's initial delay the drag above is still sampled, but no press can start, move
  // or end.
  if ((ball && ball->GameStarted() && ball->initialDelay > 0) || GlobalManager::paused) return;
  if (bar && !bar->Object().activeSelf()) bar->Object().SetActive(true);
  engine::Vector2 point{0, 0};
  ReadPointer(point);
  pressed = started;
  if (ended)
    InputEnd(point);
  else if (started)
    InputStart(point);
  else if (moved)
    InputMove(point);
  UpdateFillBar(engine::Time::deltaTime());
}

// While a shot is possible the bar fills at 2 per second up to 0.7, then at 0.9 per second up to
// 1, about 0.35 + 0.33 seconds in all. Without a press it drains at 1 per second. A frame's step
// can carry the time slightly past either end, so the fill amount is clamped.
void InputManager::UpdateFillBar(float dt) {
  if (inputStarted) {
    pressed = true;
    if (canShoot) {
      if (inputPressedTime < 0.7f)
        inputPressedTime += 2.0f * dt;
      else if (inputPressedTime < 1.0f)
        inputPressedTime += 0.9f * dt;
    }
  } else {
    pressed = false;
    if (inputPressedTime > 0) inputPressedTime -= dt;
  }
  if (fillImage) fillImage->SetFillAmount(engine::Clamp01(inputPressedTime));
}

// ------------------------------------------------------------------ a press

void InputManager::InputStart(engine::Vector2 point) {
  if (!PlayLive()) return;
  inputStarted = true;
  inputStartPositionRaw = point;
  inputStartTime = engine::Time::time();
  inputStartPosition = Normalise(point, engine::Screen::width());
  // A press released before it moves measures from where it began, not from the last swipe.
  inputCurrentPosition = inputStartPosition;
  // With swipes off the press is still tracked, so a short one can become a court click, but it
  // does not arm a shot or start the ball's drag.
  if (!swipeActive) return;
  if (BallBehaviour* ball = Ball()) {
    ball->StartPress(DragShot::ToReferencePixels(point, engine::Screen::height()));
  }
  canShoot = true;
}

void InputManager::InputMove(engine::Vector2 point) {
  if (!PlayLive()) return;
  deadZone = kMovedDeadZone;
  inputCurrentPosition = Normalise(point, engine::Screen::width());
}

// The swipe is measured from the last position InputMove stored; `point` serves only to place a
// tap on the court. The result is true only when the press got past the dead zone with a shot
// armed.
bool InputManager::InputEnd(engine::Vector2 point) {
  if (!inputStarted || !PlayLive()) return false;
  auto data = GlobalManager::GetGameData();
  const engine::Vector2 sensitivity = data ? engine::Vector2(data->sensibilityX, data->sensibilityY) : engine::Vector2(1);
  // Sensitivity is applied before the dead zone test, so a higher setting also lets a shorter drag
  // count as a swipe.
  engine::Vector2 swipe = (inputCurrentPosition - inputStartPosition) * sensitivity;
  // Cleared before any listener or the ball is called: a ForceInputEnd made from inside those
  // calls then returns false instead of ending the press twice.
  inputStarted = false;
  inputEndTime = engine::Time::time();
  BallBehaviour* ball = Ball();

  if (glm::length(swipe) < deadZone) {
    if (inputEndTime - inputStartTime <= kTapSeconds && !GlobalManager::paused) {
      engine::Vector3 ground;
      const engine::Camera* cam = Camera();
      if (cam && CourtPoint(*cam, point, ground) && onClick.HasSubscribers()) onClick.Invoke(ground);
      if (ball) ball->CancelPress();
    }
    canShoot = false;
    return false;
  }
  if (!canShoot) return false;
  // The ball hears of the release before onSwipe and drops the press after it, so the swipe's
  // listeners run between the two calls.
  if (ball) ball->ReleasePress();
  float yaw = 0;
  if (const engine::Camera* cam = Camera()) {
    yaw = engine::ToEulerDegrees(cam->transform().rotation()).y;
    // Brings the angle into 0 to 360 as RotateForCamera expects; the second step is for negative
    // angles, where -90 becomes 270.
    yaw = std::fmod(std::fmod(yaw, 360.0f) + 360.0f, 360.0f);
  }
  swipe = RotateForCamera(swipe, yaw);
  // Each axis is limited on its own, so a diagonal swipe can still be longer than 1.
  swipe = engine::Vector2(engine::Clamp(swipe.x, -1, 1), engine::Clamp(swipe.y, -1, 1));
  if (swipeActive && onSwipe.HasSubscribers()) onSwipe.Invoke(swipe, inputEndTime - inputStartTime);
  canShoot = false;
  if (ball) ball->DropPress();
  return true;
}
