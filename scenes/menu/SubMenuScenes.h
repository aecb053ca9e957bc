#pragma once
// The scenes the hub opens on top of the menu for the shop, the card collection and the look
// customisation: the look shop (also opened over a match by the versus screen) and the card
// screen, each with a back button to where the player came from.
namespace engine {
class Scene;
}

namespace netkick::scenes {

void BuildShopScene(engine::Scene& scene);
void BuildCardDexScene(engine::Scene& scene);
void BuildCustomizeScene(engine::Scene& scene);

}  // namespace netkick::scenes
