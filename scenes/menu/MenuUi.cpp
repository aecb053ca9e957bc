/*
 * Builds a root canvas with its draw order, lays a two-colour blend over a rectangle, and finds
 * the game-side text component that shares an object with a label.
 */
#include "scenes/menu/MenuUi.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/framework/text/GenericText.h"
#include "scenes/match/presentation/CanvasFit.h"

namespace netkick::scenes::menu {

using namespace engine;

Canvas* MakeCanvas(const std::string& name, int sortOrder) {
  RectTransform* root = RectTransform::Create(name);
  auto* canvas = root->Object().AddComponent<Canvas>();
  canvas->SetSortOrder(sortOrder);
  root->Object().AddComponent<CanvasFit>();
  return canvas;
}

void Gradient(RectTransform* rt, Color top, Color bottom) {
  // The solid base is the bottom colour and the gradient sprite, tinted with the top one, lies
  // over it; both let touches through.
  ui::Paint(rt, bottom)->raycastTarget = false;
  auto* blend = ui::Fill("Blend", rt)->Object().AddComponent<Image>();
  blend->sprite = SpriteFactory::VerticalGradient(256);
  blend->SetColor(top);
  blend->raycastTarget = false;
}

// A null label gives null.
CustomGenericText::GenericText* Generic(Text* label) {
  return label ? label->Object().GetComponent<CustomGenericText::GenericText>() : nullptr;
}

}  // namespace netkick::scenes::menu
