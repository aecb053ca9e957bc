#pragma once
// Keeps a portrait layout whole on any screen: screens narrower than the 9:16 reference scale
// by width, wider ones (a tablet, a desktop window) by height, so the layout never spills off
// the sides and its type stays the same size relative to the screen's height.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
}

namespace netkick::scenes {

class CanvasFit : public engine::Component {
 public:
  void Awake() override { Fit(); }
  void Update() override { Fit(); }

 private:
  void Fit();
  engine::Canvas* FindCanvas();
  engine::Ref<engine::Canvas> canvas_;
};

// Adds the canvas, its fit and its sort order to a new root object.
engine::SceneObject* MakeCanvas(const char* name, int sortOrder);

}  // namespace netkick::scenes
