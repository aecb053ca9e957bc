#pragma once
// What surrounds a court: the beach (sea, palms, umbrellas) or the stadium (stands with their
// crowds on three sides, advertising boards), and at night the four floodlight towers. Scenery
// only: nothing here takes part in physics.
namespace engine {
class SceneObject;
}

namespace netkick::scenes {

struct MatchSceneVariant;

// The playing surface's texture on the court's ground (its colour and tiling come with the
// court tuning the variant adjusted).
void DressCourtSurface(engine::SceneObject& ground, const MatchSceneVariant& variant);
void BuildSurroundings(const MatchSceneVariant& variant);

}  // namespace netkick::scenes
