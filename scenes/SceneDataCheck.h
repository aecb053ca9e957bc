#pragma once
// Every designer file the scenes read when they build (court looks and tunings, the menu's
// look, the match screens' tuning, the animation controllers), loaded and checked at start-up:
// a broken one stops the start with its DataError instead of leaving a scene unbuilt later.
namespace netkick::scenes {
void CheckSceneData();  // throws engine::DataError
}
