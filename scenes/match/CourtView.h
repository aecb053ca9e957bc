#pragma once
// What a court scene needs to be seen and played: the camera behind the user's baseline, the sun
// and sky, and the swipe input with its hold-time bar at the foot of the screen.
class InputManager;

namespace engine {
class Camera;
}

namespace netkick::scenes {

struct CourtTuning;

engine::Camera* BuildCourtView(const CourtTuning& tuning);
InputManager* BuildSwipeInput(const CourtTuning& tuning);

}  // namespace netkick::scenes
