/*
 * Switches the match between four virtual cameras and runs the opening shot. ActivateCamera sets
 * the blend, then turns on the camera with the wanted key and turns off the others. The intro
 * routine goes from the intro camera to the midway one and on to gameplay, then runs the caller's
 * action, announces the match start and opens play. _isPlayingIntro both blocks a second intro
 * and, once cleared, ends the wait for the shot.
 */
#include "game/presentation/cameras/CameraManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/TargetGroup.h"
#include "engine/render/VirtualCamera.h"
#include "game/match/BallBehaviour.h"
#include "game/match/GlobalManager.h"
#include "game/match/TargetBehaviour.h"
#include "game/presentation/MatchPlayLink.h"

namespace {
using Self = CameraManager;
using D0 = engine::Delegate<void()>;
}  // namespace

void CameraManager::Awake() {
  if (engine::Animator* anim = _anim.Get())
    anim->OnEvent(kEndIntroEvent, engine::AnimationEventHandler::Bind<&Self::OnAnimationEvent>(this), this);
}

void CameraManager::OnEnable() {
  // The flag keeps subscriptions paired: a repeated enable cannot add the handlers twice.
  if (listening_) return;
  listening_ = true;
  GlobalManager::onPlayerWin += D0::Bind<&Self::SmoothChangeToEndGameCam>(this);
  GlobalManager::onPlayerLose += D0::Bind<&Self::SmoothChangeToEndGameCam>(this);
}

void CameraManager::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  GlobalManager::onPlayerWin -= D0::Bind<&Self::SmoothChangeToEndGameCam>(this);
  GlobalManager::onPlayerLose -= D0::Bind<&Self::SmoothChangeToEndGameCam>(this);
}

void CameraManager::Start() {
  BuildCameraMap();
  // The gameplay view keeps both of the ball's markers in frame.
  if (BallBehaviour* ball = BallBehaviour::instance) {
    if (ball->target) SetPlayerTarget(&ball->target->transform());
    if (ball->enemyTarget) SetEnemyTarget(&ball->enemyTarget->transform());
  }
}

void CameraManager::BuildCameraMap() {
  _cameras = {{INTRO_VCAM, _introCamera},
              {MIDWAY_VCAM, _midwayCamera},
              {GAMEPLAY_VCAM, _gameplayCamera},
              {ENDGAME_VCAM, _endGameCamera}};
}

void CameraManager::ActivateCamera(const std::string& _desiredCameraKey, float _blendTimeValue) {
  if (engine::CameraBrain* brain = _brain.Get()) {
    // Set before the cameras are toggled, so that this switch uses it. A value of 0 gives a cut,
    // 0.5 an eased blend of duration 0.5.
    brain->defaultBlend.duration = _blendTimeValue;
    brain->defaultBlend.curve = _blendTimeValue > 0 ? engine::BlendCurve::EaseInOut : engine::BlendCurve::Cut;
  }
  // A camera change may be asked for before Start has filled the map.
  if (_cameras.empty()) BuildCameraMap();
  bool found = false;
  for (auto& [name, ref] : _cameras) {
    engine::VirtualCamera* cam = ref.Get();
    // An unset camera is skipped and does not count as found. With an unknown key, every camera
    // that is set gets switched off and the warning is logged.
    if (!cam) continue;
    bool on = name == _desiredCameraKey;
    found = found || on;
    cam->Object().SetActive(on);
  }
  if (!found) engine::Console::Warning("[CameraManager] the scene has no virtual camera named " + _desiredCameraKey);
}

void CameraManager::SetPlayerTarget(engine::Transform* _targetTransform) {
  if (_targetGroup && _targetTransform) _targetGroup->AddMember(_targetTransform, _playerTargetWR.x, _playerTargetWR.y);
}

void CameraManager::SetEnemyTarget(engine::Transform* _targetTransform) {
  if (_targetGroup && _targetTransform) _targetGroup->AddMember(_targetTransform, _enemyTargetWR.x, _enemyTargetWR.y);
}

void CameraManager::PlayIntroRoutine(Action _action) {
  // A request made during an intro is dropped together with its action, which is then never
  // called.
  if (_isPlayingIntro) return;
  _isPlayingIntro = true;
  StartRoutine(IntroRoutine(std::move(_action)));
}

engine::Routine CameraManager::IntroRoutine(Action action) {
  co_await engine::Wait::Seconds(kIntroStartDelay);
  GlobalManager::RaiseForceInputEnd();
  HardChangeToIntroCam();
  co_await engine::Wait::Seconds(_enemyIntroTime);
  HardChangeToMidwayCam();
  if (engine::Animator* anim = _anim.Get()) anim->SetTrigger(kPlayIntroTrigger);
  // The clip's end event opens play; a clip without it (or no crane at all) must not keep the
  // match shut, so its length is the latest the shot lasts.
  for (float left = IntroLength(); _isPlayingIntro && left > 0; left -= engine::Time::deltaTime())
    co_await engine::Wait::NextFrame{};
  // Needed when the time ran out with the flag still set; left true, it would block every later
  // intro.
  _isPlayingIntro = false;
  SmoothChangeToGameplayCam();
  // The caller's action comes first, so its work is done before listeners hear of the match start
  // and the ball opens play.
  if (action) action();
  if (GlobalManager::OnMatchStart.HasSubscribers()) GlobalManager::OnMatchStart.Invoke();
  MatchPlayLink::OpenPlay();
}

// Any gap on the way to the clip falls back to _introLength: no controller, no such state, a bad
// clip index, an empty clip slot, or a speed that is not above zero, which would spoil the
// division.
float CameraManager::IntroLength() const {
  const engine::Animator* anim = _anim.Get();
  const engine::AnimatorController* c = anim ? anim->controller() : nullptr;
  if (!c) return _introLength;
  const int state = c->FindState(kIntroState);
  if (state < 0) return _introLength;
  const engine::AnimatorStateDef& def = c->states[state];
  if (def.clip < 0 || def.clip >= static_cast<int>(c->clips.size()) || !c->clips[def.clip] || !(def.speed > 0))
    return _introLength;
  // A clip of length 6 played at speed 2 gives 3.
  return c->clips[def.clip]->length / def.speed;
}

void CameraManager::OnAnimationEvent(const engine::AnimationEvent&) { EndIntro(); }
