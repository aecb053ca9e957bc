#pragma once
// The few widgets the title, the loading curtain and the main menu are made of: a canvas, placed
// rectangles, flat or rounded panels, labels (plain or localised) and chunky buttons.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class Button;
class Canvas;
class Image;
class RectTransform;
}  // namespace engine
namespace CustomGenericText {
class GenericText;
}

namespace netkick::scenes::ui {

using engine::Vector2;

engine::Canvas* MakeCanvas(const std::string& name, int sortOrder);

// A rectangle under `parent`: anchored at `anchor` (both corners), its pivot at its centre.
engine::RectTransform* Box(const std::string& name, engine::RectTransform* parent, Vector2 anchor, Vector2 position,
                           Vector2 size);
// A rectangle that fills its parent.
engine::RectTransform* Fill(const std::string& name, engine::RectTransform* parent);

// A panel look on the rectangle; rounded when `radius` > 0.
engine::Image* Paint(engine::RectTransform* rt, engine::Color color, int radius = 0);
// A top-to-bottom blend from `top` to `bottom` over the rectangle.
void Gradient(engine::RectTransform* rt, engine::Color top, engine::Color bottom);

struct LabelStyle {
  float size = 48;
  engine::Color color{1, 1, 1, 1};
  engine::TextAnchor align = engine::TextAnchor::MiddleCenter;
  bool bold = false;
};
// A text that game code writes through.
CustomGenericText::GenericText* Label(engine::RectTransform* rt, const std::string& text, const LabelStyle& style);
// A text showing the General table's `key` in the current language.
CustomGenericText::GenericText* LocalizedLabel(engine::RectTransform* rt, const std::string& key, const LabelStyle& style);

struct ButtonStyle {
  engine::Color face, base;
  int radius = 40;
  LabelStyle label;
};
// A raised face on a darker base, with the game's press look; the label shows `key` localised.
engine::Button* ChunkyButton(const std::string& name, engine::RectTransform* parent, Vector2 anchor, Vector2 position,
                             Vector2 size, const std::string& key, const ButtonStyle& style);

}  // namespace netkick::scenes::ui
