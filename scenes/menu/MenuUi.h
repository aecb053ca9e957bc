#pragma once
// What the title, the curtain and the menu add to the match screens' widget kit: a canvas, a
// top-to-bottom colour blend, and the game-facing text of a label.
#include <string>

#include "engine/core/Math.h"
#include "scenes/match/presentation/UiKit.h"

namespace engine {
class Canvas;
class RectTransform;
class Text;
}  // namespace engine
namespace CustomGenericText {
class GenericText;
}

namespace netkick::scenes::menu {

engine::Canvas* MakeCanvas(const std::string& name, int sortOrder);
// A blend from `top` to `bottom` over the rectangle.
void Gradient(engine::RectTransform* rt, engine::Color top, engine::Color bottom);
// The text that game code writes through, on a label of the kit.
CustomGenericText::GenericText* Generic(engine::Text* label);

}  // namespace netkick::scenes::menu
