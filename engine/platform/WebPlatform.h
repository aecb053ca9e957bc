#pragma once
// What the browser build adds to the platform layer: the save folder lives in the browser's
// storage (IndexedDB), copied there after each frame in which a save was committed; the page
// reads a frame count, sends the back gesture and tells when the tab is hidden. Everywhere
// else these calls do nothing.

namespace engine::web {

// A write reached the save folder; it is copied to the browser's storage after this frame.
void SaveCommitted();
// End of a frame in the browser's loop.
void FrameDone();
// The game's loop has ended (the player chose to leave): the page offers to play again, as a
// browser tab cannot close itself the way an app does.
void LoopEnded();
// True in the browser build.
#ifdef __EMSCRIPTEN__
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif

}  // namespace engine::web
