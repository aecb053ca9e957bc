#pragma once
// The match's cameras: the real camera with its brain and hit log, the four named views, the
// midway crane with its intro animation, the target group the gameplay view frames, and the
// intro flight camera.
namespace engine {
class Camera;
class CameraBrain;
class TargetGroup;
}  // namespace engine
class CameraManager;
class IntroCameraPlayer;

namespace netkick::scenes {

struct PresentationTuning;

struct MatchCameras {
  engine::Camera* camera = nullptr;
  engine::CameraBrain* brain = nullptr;
  CameraManager* manager = nullptr;
  engine::TargetGroup* targetGroup = nullptr;
  IntroCameraPlayer* introFlight = nullptr;
};

// Layer of what only the versus camera shows (the opponent on its stand).
inline constexpr int kVersusLayer = 11;

MatchCameras BuildMatchCameras(const PresentationTuning& tuning);

}  // namespace netkick::scenes
