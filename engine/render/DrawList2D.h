#pragma once
// Screen-space triangles for the UI: the UI layer fills draw lists each frame, the renderer
// draws them over the 3D scene in order. Positions are pixels, origin bottom-left.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Vertex2D {
  Vector2 position;
  Vector2 uv;
  Vector4 color;
};

struct DrawCommand2D {
  std::shared_ptr<Texture> texture;  // null: plain colour
  Rect clip;                         // pixels; width 0 means no clipping
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool alphaTexture = false;  // texture holds coverage in its alpha (font atlas)
};

struct DrawList2D {
  std::vector<Vertex2D> vertices;
  std::vector<uint32_t> indices;
  std::vector<DrawCommand2D> commands;
  int sortOrder = 0;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

// What the renderer draws over the scene this frame. The UI system refills it every frame.
class Overlay {
 public:
  static void Submit(const DrawList2D* list);  // valid until the end of the frame
  // A list freed before the frame is drawn (its canvas destroyed after submitting it) leaves.
  static void Withdraw(const DrawList2D* list);
  static const std::vector<const DrawList2D*>& Lists();
  static void Clear();
};

}  // namespace engine
