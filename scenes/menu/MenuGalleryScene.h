#pragma once
// Every screen of the menu hub in turn, two seconds each, for screenshots: the hub, the tour
// strip, a tour's matches, the upgrades and the options, in English, then Portuguese, then
// Spanish, and the shop's scene over the menu. It plays a career of its own (two tournaments
// won, the third under way, 2,400 coins) in a store of its own, never the player's.
//
// Screenshots at 60 frames a second: --frames 100 + 120 x k for screen k of MenuGalleryDirector.
namespace engine {
class Scene;
}

namespace netkick::scenes {
void BuildMenuGalleryScene(engine::Scene& scene);
}
