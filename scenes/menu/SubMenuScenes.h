#pragma once
// The scenes the hub opens on top of the menu for the shop, the card collection and the look
// customisation. Until their own screens come each shows a finished "on its way" screen with a
// back button, so every entry of the hub leads somewhere real.
namespace engine {
class Scene;
}

namespace netkick::scenes {

void BuildShopScene(engine::Scene& scene);
void BuildCardDexScene(engine::Scene& scene);
void BuildCustomizeScene(engine::Scene& scene);

}  // namespace netkick::scenes
