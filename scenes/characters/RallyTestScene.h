#pragma once
namespace engine {
class Scene;
}
namespace netkick::scenes {
// A court with the user's character and an opponent: the opponent serves, walks, traps and
// strikes back on its clips' contact frames; the user plays with the mouse (drag and release to
// shoot, click the sand to walk). Tuning: assets/scenes/court.json and characters.json.
void BuildRallyTestScene(engine::Scene& scene);
}  // namespace netkick::scenes
