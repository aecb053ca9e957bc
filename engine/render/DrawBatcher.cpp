#include "engine/render/DrawBatcher.h"

#include <algorithm>

namespace engine {
namespace {

// Small enough to merge, and whole: arrays that fit together and indices inside them (the
// rest goes to the back end alone, which says what is wrong with it).
bool Mergeable(const Mesh* m, size_t maxVertices) {
  if (!m || m->indices.empty() || m->positions.size() > maxVertices) return false;
  const size_t n = m->positions.size();
  if ((!m->normals.empty() && m->normals.size() != n) || (!m->uvs.empty() && m->uvs.size() != n) ||
      (!m->colors.empty() && m->colors.size() != n) || m->indices.size() % 3 != 0)
    return false;
  return *std::max_element(m->indices.begin(), m->indices.end()) < n;
}

// Draws that may share a range: the same material settings apart from the colour.
bool SameLook(const MeshDraw& a, const MeshDraw& b) {
  const Material& x = *a.material;
  const Material& y = *b.material;
  return x.texture == y.texture && x.lit == y.lit && x.blend == y.blend && x.doubleSided == y.doubleSided &&
         x.specular == y.specular && std::max(1.0f, x.shininess) == std::max(1.0f, y.shininess) &&
         x.textureScale == y.textureScale && a.receiveShadows == b.receiveShadows;
}

// Groups of mergeable draws, by first member; -1 for draws left alone. Groups of one are
// dissolved: merging a single mesh saves nothing.
template <class Same>
std::vector<int> Group(const std::vector<MeshDraw>& draws, size_t maxVertices, Same same, std::vector<int>& sizes) {
  std::vector<int> group(draws.size(), -1);
  std::vector<size_t> firsts;
  sizes.clear();
  for (size_t i = 0; i < draws.size(); ++i) {
    if (!Mergeable(draws[i].mesh, maxVertices)) continue;
    size_t g = 0;
    while (g < firsts.size() && !same(draws[firsts[g]], draws[i])) ++g;
    if (g == firsts.size()) {
      firsts.push_back(i);
      sizes.push_back(0);
    }
    group[i] = static_cast<int>(g);
    ++sizes[g];
  }
  for (int& g : group)
    if (g >= 0 && sizes[static_cast<size_t>(g)] < 2) g = -1;
  return group;
}

void AppendLit(const MeshDraw& d, BatchedGeometry& out) {
  const Mesh& m = *d.mesh;
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(d.model)));
  const Vector4 tint = d.material->finalColor().ToVec4();
  const uint32_t base = static_cast<uint32_t>(out.vertices.size());
  for (size_t i = 0; i < m.positions.size(); ++i) {
    LitVertex v;
    v.position = Vector3(d.model * Vector4(m.positions[i], 1));
    v.normal = normalMatrix * (m.normals.empty() ? Vector3(0, 1, 0) : m.normals[i]);
    v.uv = m.uvs.empty() ? Vector2(0) : m.uvs[i];
    v.color = tint * (m.colors.empty() ? Vector4(1) : m.colors[i].ToVec4());
    out.vertices.push_back(v);
  }
  for (uint32_t i : m.indices) out.indices.push_back(base + i);
}

void AppendShape(const MeshDraw& d, BatchedShape& out) {
  const uint32_t base = static_cast<uint32_t>(out.positions.size());
  for (const Vector3& p : d.mesh->positions) out.positions.push_back(Vector3(d.model * Vector4(p, 1)));
  for (uint32_t i : d.mesh->indices) out.indices.push_back(base + i);
}

// Runs in draw order; a group's members are appended by `append` where its first one was.
template <class Geometry, class Same, class Append>
void Batch(const std::vector<MeshDraw>& draws, Geometry& out, std::vector<DrawRun>& runs, size_t maxVertices, Same same,
           Append append) {
  runs.clear();
  std::vector<int> sizes;
  const std::vector<int> group = Group(draws, maxVertices, same, sizes);
  std::vector<bool> emitted(sizes.size(), false);
  for (size_t i = 0; i < draws.size(); ++i) {
    const int g = group[i];
    if (g < 0) {
      runs.push_back({&draws[i], false, 0, 0});
      continue;
    }
    if (emitted[static_cast<size_t>(g)]) continue;
    emitted[static_cast<size_t>(g)] = true;
    DrawRun run{&draws[i], true, static_cast<uint32_t>(out.indices.size()), 0};
    for (size_t j = i; j < draws.size(); ++j)
      if (group[j] == g) append(draws[j], out);
    run.indexCount = static_cast<uint32_t>(out.indices.size()) - run.firstIndex;
    runs.push_back(run);
  }
}

}  // namespace

void BatchDraws(const std::vector<MeshDraw>& draws, BatchedGeometry& out, std::vector<DrawRun>& runs, size_t maxVertices) {
  out.Clear();
  Batch(draws, out, runs, maxVertices, SameLook, AppendLit);
}

void BatchShapes(const std::vector<MeshDraw>& casters, BatchedShape& out, std::vector<DrawRun>& runs, size_t maxVertices) {
  out.positions.clear();
  out.indices.clear();
  Batch(casters, out, runs, maxVertices, [](const MeshDraw&, const MeshDraw&) { return true; }, AppendShape);
}

}  // namespace engine
