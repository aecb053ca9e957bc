#pragma once
// The UI showcase: a title, a primary and a disabled button, a volume slider and a scrolling
// leaderboard of a dozen players, on a screen-space canvas. Texts and colours come from
// assets/scenes/showcase.json.
namespace engine {
class SceneObject;
}

namespace netkick::scenes {

// Builds the overlay in the current scene and returns its canvas object.
engine::SceneObject* BuildShowcaseOverlay();

}  // namespace netkick::scenes
