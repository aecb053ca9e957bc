#pragma once
// The stands round the court and the crowd in them: rows of fans in many shirts, each moving
// to one of the crowd's five animations.
namespace engine {
class SceneObject;
}

namespace netkick::scenes {

struct PresentationTuning;

// `courtLength` and `courtWidth` are the court's size in world units (the stands stand clear of it).
engine::SceneObject* BuildCrowd(const PresentationTuning& tuning, float courtWidth, float courtLength);

}  // namespace netkick::scenes
