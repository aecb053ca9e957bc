#pragma once
// The versus screen: its 3D stand with the opponent's model and the camera that shows it, the
// bands with the tournament, the opponent's name and flag, the trophy at stake and the ladder
// of opponents, and the upgrades and play button before the first match.
namespace engine {
class Camera;
class Image;
class UIView;
}  // namespace engine
class ProgressionBarController;
class VersusScreen;

namespace netkick::scenes {

struct PresentationTuning;

struct VersusScreens {
  VersusScreen* screen = nullptr;
  engine::UIView* view = nullptr;
  engine::Camera* stageCamera = nullptr;
  ProgressionBarController* ladder = nullptr;
};

VersusScreens BuildVersusScreen(const PresentationTuning& tuning);

}  // namespace netkick::scenes
