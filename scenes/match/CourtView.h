#pragma once
// What a court scene needs to be seen and played: the camera behind the user's baseline, the sun
// and sky, and the swipe input with its hold-time bar at the foot of the screen.
class InputManager;
class MatchManager;

namespace engine {
class Camera;
}

namespace netkick::scenes {

struct CourtTuning;

engine::Camera* BuildCourtView(const CourtTuning& tuning);
InputManager* BuildSwipeInput(const CourtTuning& tuning);
// The match rules (MatchManager, GameManager) and, for a scene opened on its own, the hub that
// otherwise lives for the whole run.
MatchManager* BuildMatchRules();
// What a court scene that could not be built still shows: the sky.
void BuildSkyOnly();

}  // namespace netkick::scenes
