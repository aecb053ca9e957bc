#pragma once
// The widgets the match screens are made of: boxes placed by anchors, rounded panels, labels
// (localised by key or set in code), chunky game buttons with a pressed look, round portraits.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class CannotBuyUIPopUp;

namespace netkick::scenes::ui {

engine::RectTransform* Box(const std::string& name, engine::RectTransform* parent, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, engine::Vector2 pivot = {0.5f, 0.5f});
// Fills the parent, inset by the given canvas units.
engine::RectTransform* Fill(const std::string& name, engine::RectTransform* parent, float inset = 0);
// Spans the parent's whole width (whatever the screen's shape), `height` high, its middle `y`
// from the parent's point at height `anchorY`.
engine::RectTransform* Band(const std::string& name, engine::RectTransform* parent, float anchorY, float y, float height);

// A flat colour, or a rounded panel when `radius` > 0.
engine::Image* Paint(engine::RectTransform* rect, engine::Color color, int radius = 0);
engine::Image* Disc(engine::RectTransform* rect, engine::Color color);

struct TextStyle {
  float size = 48;
  engine::Color color{1, 1, 1, 1};
  engine::TextAnchor align = engine::TextAnchor::MiddleCenter;
  bool bold = true;
  bool shadow = true;  // a dark copy under the text keeps it readable over the court
};
// A label set in code.
engine::Text* Write(engine::RectTransform* rect, const std::string& text, const TextStyle& style);
// A label showing the string-table entry `key` (and following language changes).
engine::Text* WriteKey(engine::RectTransform* rect, const std::string& key, const TextStyle& style);

struct ButtonStyle {
  engine::Color face{0.18f, 0.8f, 0.44f, 1};
  engine::Color base{0.12f, 0.52f, 0.29f, 1};
  float textSize = 60;
  int radius = 40;
};
// A raised button with a darker base; its label shows the entry `key`.
engine::Button* ChunkyButton(const std::string& name, engine::RectTransform* parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size, const std::string& key,
                             const ButtonStyle& style);

// A round portrait with a ring: the picture fills the disc, the initial shows while there is none.
struct Portrait {
  engine::RectTransform* root = nullptr;
  engine::Image* picture = nullptr;
  engine::Text* initial = nullptr;
};
Portrait MakePortrait(const std::string& name, engine::RectTransform* parent, engine::Vector2 anchor,
                      engine::Vector2 position, float diameter, engine::Color ring, engine::Color fill);

// The pop-up that says the coins do not cover a price, over the whole of `parent` (it takes the
// touches meant for what is beneath), named `prefix` + "PopUpHolder"; hidden until a refusal.
struct PopUpLook {
  engine::Color edge, face, text;
  ButtonStyle ok;
};
CannotBuyUIPopUp* CannotBuyPopUp(engine::RectTransform* parent, const std::string& prefix, const PopUpLook& look);

}  // namespace netkick::scenes::ui
