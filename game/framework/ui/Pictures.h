#pragma once
// Pictures the screens show from a file of the assets folder: a sprite over the whole image,
// or null (a missing file is logged by the loader) when there is none or no path was given.
#include <memory>
#include <string>

namespace engine {
struct Sprite;
}

std::shared_ptr<engine::Sprite> LoadPicture(const std::string& relativePath);

// The same picture cut to the disc it sits in (a portrait in a round frame): its corners
// transparent, the rim smoothed over a pixel.
std::shared_ptr<engine::Sprite> LoadRoundPicture(const std::string& relativePath);
