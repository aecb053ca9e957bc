#pragma once
namespace engine {
class Scene;
}
namespace netkick::scenes {
// Every character model in rows on the sand, each playing the same state of its controller:
// a place to look at the looks and the clips (tuning in assets/scenes/character_gallery.json).
void BuildCharacterGalleryScene(engine::Scene& scene);
}  // namespace netkick::scenes
