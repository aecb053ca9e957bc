/*
 * Records the rest positions of the chosen objects, then offsets them on press and puts them back
 * on release, each time after the base effect.
 */
#include "game/framework/ui/CustomButtonChildrenMoveDown.h"

using namespace engine;

void CustomButtonChildrenMoveDown::GetInformations() {
  originalPositions.clear();
  for (auto& r : gameObjectsToMoveDown)
    if (SceneObject* o = r.Get()) originalPositions.emplace_back(r, UILocalPosition(*o));
  // Must come last: it ends by calling the overridden PressEffect or ReleaseEffect, which need
  // originalPositions filled.
  CustomButton::GetInformations();
}

void CustomButtonChildrenMoveDown::PressEffect() {
  CustomButton::PressEffect();
  for (auto& [r, p] : originalPositions)
    if (SceneObject* o = r.Get()) SetUILocalPosition(*o, p + displacement);
}

void CustomButtonChildrenMoveDown::ReleaseEffect() {
  CustomButton::ReleaseEffect();
  for (auto& [r, p] : originalPositions)
    if (SceneObject* o = r.Get()) SetUILocalPosition(*o, p);
}
