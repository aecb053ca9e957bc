#pragma once
// "PresentationTest": a court with the whole match presentation and a director that shows each
// screen state in turn, a fixed number of seconds each, so a run of N frames ends on a chosen
// state (see PresentationTestDirector.h for the frames of each).
namespace engine {
class Scene;
}

namespace netkick::scenes {
void BuildPresentationTestScene(engine::Scene& scene);
}
