#pragma once
// The Showcase: a beach court with its net, two stand-in figures and a scripted rally, to show
// what the renderer does (lighting and shadows, sky and fog, trails, lines, particles, cameras).
namespace engine {
class Scene;
}

namespace netkick::scenes {

void BuildShowcaseScene(engine::Scene& scene);

}  // namespace netkick::scenes
