#pragma once
// Writes a graphic's triangles into a draw list: local rectangle coordinates in, screen pixels
// out, with the element's clip and opacity applied. Consecutive triangles that share a
// texture, clip and kind go into one draw command.
#include <memory>

#include "engine/render/DrawList2D.h"
#include "engine/ui/Affine2D.h"

namespace engine {

class RectTransform;

class MeshBuilder {
 public:
  explicit MeshBuilder(DrawList2D& list) : list_(list) {}
  void Begin(const RectTransform& rt, Rect clip, float alpha);

  // Corners counter-clockwise from the bottom-left; positions local, uv in [0, 1].
  void AddQuad(const Vector2 pos[4], const Vector2 uv[4], const Color& color, const std::shared_ptr<Texture>& texture,
               bool alphaTexture = false);
  void AddQuad(const Rect& local, const Rect& uv, const Color& color, const std::shared_ptr<Texture>& texture,
               bool alphaTexture = false);
  // A convex polygon as a triangle fan around its first point.
  void AddFan(const Vector2* pos, const Vector2* uv, int count, const Color& color,
              const std::shared_ptr<Texture>& texture);

  float alpha() const { return alpha_; }
  const Affine2D& toScreen() const { return toScreen_; }
  DrawList2D& list() { return list_; }

 private:
  void UseMaterial(const std::shared_ptr<Texture>& texture, bool alphaTexture);
  uint32_t AddVertex(Vector2 local, Vector2 uv, const Vector4& color);
  DrawList2D& list_;
  Affine2D toScreen_;
  Rect clip_;
  float alpha_ = 1;
};

}  // namespace engine
