/*
 * Passes both calls to the current engine's RenderSystem, creating it if needed, and keeps no
 * state itself.
 */
#include "engine/render/Screenshot.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void Screenshot::Capture(const std::string& path, int scale) { RenderSystem::Get()->RequestScreenshot(path, scale); }

Event<const std::string&, bool>& Screenshot::taken() { return RenderSystem::Get()->screenshotTaken; }

}  // namespace engine
