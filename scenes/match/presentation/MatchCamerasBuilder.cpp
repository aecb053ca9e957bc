/*
 * Builds the camera objects of a match under one root and wires them into CameraManager. One real
 * camera carries the brain, while the intro, midway, gameplay and endgame views are virtual
 * cameras that look at separate aim objects. The views, brain, animator and target group are made
 * before the manager, which takes pointers to them. The flight camera comes last because it copies
 * the main camera's culling mask. The returned struct only points at components that live on scene
 * objects.
 */
#include "scenes/match/presentation/MatchCamerasBuilder.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/TargetGroup.h"
#include "engine/render/VirtualCamera.h"
#include "game/presentation/cameras/CameraController.h"
#include "game/presentation/cameras/CameraManager.h"
#include "game/presentation/cameras/IntroCameraPlayer.h"
#include "scenes/match/presentation/PresentationTuning.h"

using namespace engine;

namespace netkick::scenes {
namespace {

Transform* Anchor(const std::string& name, Vector3 at, Transform* parent) {
  SceneObject* o = CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  return &o->transform();
}

// The aim goes under `anchors` and not under the view, so moving or swinging the view's own parent
// leaves the point it looks at where it was.
VirtualCamera* View(const std::string& name, const CameraPose& pose, Transform* parent, Transform* anchors) {
  SceneObject* o = CreateObject(name, parent);
  o->transform().SetLocalPosition(pose.position);
  auto* cam = o->AddComponent<VirtualCamera>();
  cam->fieldOfView = pose.fieldOfView;
  cam->SetLookAt(Anchor(name + "_aim", pose.lookAt, anchors));
  return cam;
}

}  // namespace

MatchCameras BuildMatchCameras(const PresentationTuning& t) {
  MatchCameras out;
  SceneObject* rigRoot = CreateObject("MatchCameras");
  Transform* root = &rigRoot->transform();
  Transform* anchors = &CreateObject("Aims", root)->transform();

  SceneObject* main = CreateObject("Main Camera", root);
  main->SetTag("MainCamera");
  out.camera = main->AddComponent<Camera>();
  // Clears a single bit: with layer 11 the mask is 0xFFFFF7FF, which is every layer but the versus
  // one.
  out.camera->cullingMask = ~(1u << kVersusLayer);
  out.camera->fieldOfView = t.gameplay.fieldOfView;
  out.brain = main->AddComponent<CameraBrain>();
  main->AddComponent<CameraController>();

  VirtualCamera* intro = View(CameraManager::INTRO_VCAM, t.intro, root, anchors);

  // The crane: the intro animation swings the rig; the camera rides on it.
  SceneObject* crane = CreateObject("MidwayIntro", root);
  crane->transform().SetLocalPosition(t.midway.position);
  SceneObject* rig = CreateObject("MidwayRig", &crane->transform());
  // The crane already stands at `midway.position`, so the view gets only its offset from the rig;
  // using the full position here would add it twice. The look-at point is still given in the space
  // of the aims, outside the crane.
  CameraPose ride{t.midwayOffset, t.midway.lookAt, t.midway.fieldOfView};
  VirtualCamera* midway = View(CameraManager::MIDWAY_VCAM, ride, &rig->transform(), anchors);
  auto* animator = crane->AddComponent<Animator>();  // after the rig, which it moves
  animator->LoadController("animation/camera_intro.json");

  // The gameplay view keeps the court in frame and widens for the ball's markers.
  SceneObject* groupObject = CreateObject("GameplayTargets", root);
  groupObject->transform().SetLocalPosition(t.gameplay.lookAt);
  out.targetGroup = groupObject->AddComponent<TargetGroup>();
  // The court centre is a fixed member, so the group is not empty before other targets join it.
  out.targetGroup->AddMember(Anchor("CourtCentre", t.gameplay.lookAt, anchors), 1, t.courtRadius);
  SceneObject* playObject = CreateObject(CameraManager::GAMEPLAY_VCAM, root);
  playObject->transform().SetLocalPosition(t.gameplay.position);
  auto* gameplay = playObject->AddComponent<VirtualCamera>();
  gameplay->fieldOfView = t.gameplay.fieldOfView;
  gameplay->SetLookAt(&groupObject->transform());
  // Zoom framing works through the field of view, so it needs the two limits below; the value set
  // above is only where it starts.
  gameplay->groupFraming = GroupFraming::Zoom;
  gameplay->minFieldOfView = t.gameplayMinFov;
  gameplay->maxFieldOfView = t.gameplayMaxFov;
  gameplay->aimDamping = t.gameplayAimDamping;

  VirtualCamera* endgame = View(CameraManager::ENDGAME_VCAM, t.endgame, root, anchors);

  SceneObject* managerObject = CreateObject("CameraManager", root);
  out.manager = managerObject->AddComponent<CameraManager>();
  out.manager->_brain = out.brain;
  out.manager->_anim = animator;
  out.manager->_introCamera = intro;
  out.manager->_midwayCamera = midway;
  out.manager->_gameplayCamera = gameplay;
  out.manager->_endGameCamera = endgame;
  out.manager->_targetGroup = out.targetGroup;
  out.manager->_enemyIntroTime = t.enemyIntroTime;
  out.manager->_gameplayCamBlendTime = t.gameplayBlend;
  out.manager->_endgameCamBlendTime = t.endgameBlend;
  // Until the first switch the court is seen from the gameplay view.
  for (VirtualCamera* v : {intro, midway, endgame}) v->Object().SetActive(false);

  SceneObject* flight = CreateObject("IntroFlightCamera", root);
  // Starts 14 units higher than the gameplay view and 10 further back along z. The rotation on the
  // next line is worked out from this position, so the two steps cannot be swapped.
  flight->transform().SetLocalPosition(t.gameplay.position + Vector3(0, 14, -10));
  flight->transform().SetRotation(LookRotation(t.gameplay.lookAt - flight->transform().position()));
  auto* flightCamera = flight->AddComponent<Camera>();
  flightCamera->depth = 5;
  // Taken from the main camera so that the flight leaves out the versus layer too; the main
  // camera's mask has to be set before this point.
  flightCamera->cullingMask = out.camera->cullingMask;
  flightCamera->fieldOfView = t.gameplay.fieldOfView;
  out.introFlight = flight->AddComponent<IntroCameraPlayer>();
  out.introFlight->myCamera = flightCamera;
  out.introFlight->mainCamera = out.camera;
  out.introFlight->freezeTime = t.introFreezeTime;
  out.introFlight->introTime = t.introFlightTime;
  return out;
}

}  // namespace netkick::scenes
