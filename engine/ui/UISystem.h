#pragma once
// The UI's part of the frame. It keeps the enabled canvases in draw order, refreshes their
// layout and element lists, answers hit tests, and after LateUpdate fills and submits every
// canvas's draw list to the overlay. Installing it also installs the pointer event system and
// the tween system, right after input, so pointers are read from this frame's touches.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Graphic;

struct UIRaycastHit {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  explicit operator bool() const { return graphic != nullptr; }
};

class UISystem : public EngineSystem {
 public:
  static UISystem* Get();  // of the current engine; installs the UI systems on first use

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);
  // Canvases from the bottom to the top of the draw order.
  const std::vector<Canvas*>& canvases();

  // Layout and element lists of every canvas, as they stand now.
  void Refresh();
  // The topmost graphic that takes rays at a screen point, from the last refresh.
  UIRaycastHit Raycast(Vector2 screen);

  void AfterLateUpdate() override;
  void FrameEnd() override;
  void OnComponentDestroyed(Component* c) override;

 private:
  void SortIfNeeded();
  std::vector<Canvas*> canvases_;
  bool refreshed_ = false;
};

}  // namespace engine
