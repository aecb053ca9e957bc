#pragma once
#include <string>

#include "engine/core/Scene.h"
#include "scenes/match/CourtBuilder.h"
#include "scenes/match/CourtTuning.h"

namespace netkick::scenes {
// A match on the court variant named like the scene: the court and what surrounds it, the
// light, the ball, the swipe input, the two characters, the score keeper and the match screens.
void BuildMatchScene(engine::Scene& scene);
// The court of the variant named `variantName` with its light and surroundings, as its match
// scene has them, for another scene played on it. Throws engine::DataError for a bad variant.
struct CourtSetting {
  CourtTuning court;
  CourtObjects objects;
};
CourtSetting BuildCourtSetting(const std::string& variantName);
// Registers the builder under the name of every court variant.
void RegisterMatchScenes();
}  // namespace netkick::scenes
