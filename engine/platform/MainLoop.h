#pragma once
// The frame loop of a windowed run. On the desktop it is a plain loop and returns when `frame`
// says stop. In the browser the page's frame callback calls `frame` instead: RunMainLoop never
// returns there, and the caller's stack is reused, so `frame` and all it uses must live on the
// heap (capture owners, not references to locals).
#include <functional>

namespace engine {

// `frame` gets the real seconds since the previous frame and returns false to stop.
void RunMainLoop(std::function<bool(float)> frame);
// False where RunMainLoop never returns (the browser).
bool MainLoopReturns();

}  // namespace engine
