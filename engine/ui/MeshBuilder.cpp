/*
 * Turns local shapes into screen-space vertices, triangle indices and draw commands appended to
 * one shared list. Begin stores the transform, clip and opacity that later shapes use, so it comes
 * before the shapes of each element. Every shape then picks its command first and adds vertices
 * and indices after, which keeps each command's index range contiguous.
 */
#include "engine/ui/MeshBuilder.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void MeshBuilder::Begin(const RectTransform& rt, Rect clip, float alpha) {
  toScreen_ = rt.localToScreen();
  clip_ = clip;
  alpha_ = alpha;
}

// Only the last command can be extended, because its indices end where the list ends; going back
// to an earlier texture starts a new command.
void MeshBuilder::UseMaterial(const std::shared_ptr<Texture>& texture, bool alphaTexture) {
  auto& cmds = list_.commands;
  if (!cmds.empty()) {
    DrawCommand2D& last = cmds.back();
    if (last.texture == texture && last.clip == clip_ && last.alphaTexture == alphaTexture) return;
  }
  DrawCommand2D cmd;
  cmd.texture = texture;
  cmd.clip = clip_;
  cmd.alphaTexture = alphaTexture;
  cmd.firstIndex = static_cast<uint32_t>(list_.indices.size());
  cmds.push_back(std::move(cmd));
}

uint32_t MeshBuilder::AddVertex(Vector2 local, Vector2 uv, const Vector4& color) {
  list_.vertices.push_back({toScreen_.Apply(local), uv, color});
  return static_cast<uint32_t>(list_.vertices.size() - 1);
}

void MeshBuilder::AddQuad(const Vector2 pos[4], const Vector2 uv[4], const Color& color,
                          const std::shared_ptr<Texture>& texture, bool alphaTexture) {
  Vector4 c(color.r, color.g, color.b, color.a * alpha_);
  // A fully transparent shape leaves before UseMaterial, so it neither adds an empty command nor
  // splits a batch.
  if (c.a <= 0) return;
  UseMaterial(texture, alphaTexture);
  uint32_t i0 = AddVertex(pos[0], uv[0], c);
  AddVertex(pos[1], uv[1], c);
  AddVertex(pos[2], uv[2], c);
  AddVertex(pos[3], uv[3], c);
  list_.indices.insert(list_.indices.end(), {i0, i0 + 1, i0 + 2, i0, i0 + 2, i0 + 3});
  list_.commands.back().indexCount += 6;
}

void MeshBuilder::AddQuad(const Rect& local, const Rect& uv, const Color& color, const std::shared_ptr<Texture>& texture,
                          bool alphaTexture) {
  Vector2 p[4] = {local.min(), {local.xMax(), local.yMin()}, local.max(), {local.xMin(), local.yMax()}};
  Vector2 t[4] = {uv.min(), {uv.xMax(), uv.yMin()}, uv.max(), {uv.xMin(), uv.yMax()}};
  AddQuad(p, t, color, texture, alphaTexture);
}

void MeshBuilder::AddFan(const Vector2* pos, const Vector2* uv, int count, const Color& color,
                         const std::shared_ptr<Texture>& texture) {
  Vector4 c(color.r, color.g, color.b, color.a * alpha_);
  if (count < 3 || c.a <= 0) return;
  UseMaterial(texture, false);
  uint32_t first = AddVertex(pos[0], uv[0], c);
  for (int i = 1; i < count; ++i) AddVertex(pos[i], uv[i], c);
  // Five points give (0,1,2), (0,2,3) and (0,3,4): nine indices, the 3 * (5 - 2) added to the
  // command below.
  for (int i = 1; i + 1 < count; ++i) list_.indices.insert(list_.indices.end(), {first, first + i, first + i + 1});
  list_.commands.back().indexCount += 3 * (count - 2);
}

}  // namespace engine
