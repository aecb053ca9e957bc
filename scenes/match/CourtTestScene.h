#pragma once
// CourtTest: the court, the net, the ball, the markers and the swipe input with a stand-in user
// at the serve spot. Drag on the screen to compose a serve (its landing marker and arc follow),
// release to send it; it lands and the court rule gives the point; the next serve follows.
// Left alone, it demonstrates a serve now and then until the first real press.
namespace engine {
class Scene;
}

namespace netkick::scenes {

void BuildCourtTestScene(engine::Scene& scene);

}  // namespace netkick::scenes
