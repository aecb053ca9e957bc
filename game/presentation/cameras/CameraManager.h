#pragma once
// The match view: four named virtual cameras of which exactly one is on at a time, switched by
// cuts or blends, a scripted intro (opponent close-up, then a midway shot with its animation,
// then the gameplay view) and the target group the gameplay view frames.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/framework/utilities/GeneralUtilities.h"

namespace engine {
class Animator;
class CameraBrain;
class TargetGroup;
class Transform;
class VirtualCamera;
struct AnimationEvent;
}  // namespace engine

class CameraManager : public engine::Component {
 public:
  using Action = Tarnel::Utilities::GeneralUtilities::Action;

  static constexpr const char* INTRO_VCAM = "intro_vcam";
  static constexpr const char* MIDWAY_VCAM = "midway_vcam";
  static constexpr const char* GAMEPLAY_VCAM = "gameplay_vcam";
  static constexpr const char* ENDGAME_VCAM = "endgame_vcam";
  static constexpr const char* kPlayIntroTrigger = "PlayIntro";
  // The animation event at the end of the midway intro.
  static constexpr const char* kEndIntroEvent = "EndIntro";
  // The animator state that plays the midway intro; its clip's length bounds the wait for the event.
  static constexpr const char* kIntroState = "Intro";
  static constexpr float kIntroStartDelay = 1.5f;

  engine::Ref<engine::CameraBrain> _brain;
  engine::Ref<engine::Animator> _anim;
  engine::Ref<engine::VirtualCamera> _introCamera, _midwayCamera, _gameplayCamera, _endGameCamera;
  engine::Ref<engine::TargetGroup> _targetGroup;
  engine::Vector2 _playerTargetWR{1, 1};  // weight, radius
  engine::Vector2 _enemyTargetWR{1, 1};
  float _enemyIntroTime = 0.75f;
  float _gameplayCamBlendTime = 2;
  float _endgameCamBlendTime = 2;
  // How long the midway shot lasts when no intro clip says so (no animator, or none with that state).
  float _introLength = 2.4f;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

  void HardChangeToIntroCam() { ActivateCamera(INTRO_VCAM, 0); }
  void HardChangeToMidwayCam() { ActivateCamera(MIDWAY_VCAM, 0); }
  void HardChangeToGameplayCam() { ActivateCamera(GAMEPLAY_VCAM, 0); }
  void SmoothChangeToGameplayCam() { ActivateCamera(GAMEPLAY_VCAM, _gameplayCamBlendTime); }
  void SmoothChangeToEndGameCam() { ActivateCamera(ENDGAME_VCAM, _endgameCamBlendTime); }

  void SetPlayerTarget(engine::Transform* _targetTransform);
  void SetEnemyTarget(engine::Transform* _targetTransform);

  void PlayIntroRoutine(Action _action);
  void EndIntro() { _isPlayingIntro = false; }
  bool isPlayingIntro() const { return _isPlayingIntro; }
  // The midway shot's length: the intro clip's, else _introLength.
  float IntroLength() const;

 private:
  void ActivateCamera(const std::string& _desiredCameraKey, float _blendTimeValue);
  void BuildCameraMap();
  engine::Routine IntroRoutine(Action action);
  void OnAnimationEvent(const engine::AnimationEvent& e);

  std::map<std::string, engine::Ref<engine::VirtualCamera>> _cameras;
  bool _isPlayingIntro = false;
  bool listening_ = false;
};
