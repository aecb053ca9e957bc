#pragma once
// The toggle knob of the settings switches: slides between its two ends and shows the
// background that matches the end it reached.
#include <functional>

#include "engine/core/Routine.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

class AnimHolder {
 public:
  static constexpr float kSpeed = 800;  // units per second of game time

  static engine::Routine AnimateHolder(bool toRight, engine::RectTransform* holder, engine::SceneObject* sliderBackGroundOn,
                                       engine::SceneObject* sliderBackGroundOff, float maxHolderPosition,
                                       float minHolderPosition, std::function<void()> onEnd);
  static void SetState(bool state, engine::RectTransform* holder, engine::SceneObject* sliderBackGroundOn,
                       engine::SceneObject* sliderBackGroundOff, float maxHolderPosition, float minHolderPosition);
};
