/*
 * Multiplies each image's current colour, so repeated calls compound: 1.0, then 0.7, then 0.49.
 */
#include "game/framework/ui/DarkenImages.h"

#include "engine/ui/Image.h"

void DarkenImages::GetMoreDarkImages(const std::vector<engine::Image*>& images) {
  for (engine::Image* img : images) {
    if (!img) continue;
    engine::Color c = img->color();
    img->SetColor(engine::Color(c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a * 0.7f));
  }
}
