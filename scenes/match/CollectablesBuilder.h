#pragma once
// The rally's coin pick-ups: the spawner on the court variant's spots and the pick-up it copies
// (a spinning gold coin, the sphere the ball must pass through, its "+10" on the flight canvas).
namespace netkick::scenes {

struct MatchSceneVariant;
struct MatchPresentation;

// Layer of the pick-ups: only the ball's passage counts.
inline constexpr int kCollectableLayer = 12;

void BuildCollectables(const MatchSceneVariant& variant, const MatchPresentation& presentation);

}  // namespace netkick::scenes
