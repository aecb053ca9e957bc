/*
 * Builds, checks and tracks triangle meshes. FromData reads the arrays, checks that they fit
 * together, fills in missing normals and marks the mesh changed; LoadJson wraps it and turns a
 * DataError into a logged null. Each mesh takes a fresh id, and its destructor queues that id
 * while at least one listener is registered, for TakeFreedIds to collect.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Console.h"
#include "engine/data/DataReader.h"

namespace engine {
namespace {
uint64_t g_nextMeshId = 0;
std::vector<uint64_t> g_freedMeshes;
int g_freedListeners = 0;

// Reads a flat number array whose length must divide by group, so the loops in FromData can step
// through whole entries. An absent optional key gives an empty array.
std::vector<float> Numbers(const DataReader& data, const std::string& key, size_t group, bool required) {
  if (!required && !data.Has(key)) return {};
  std::vector<float> v = data.Floats(key);
  if (v.size() % group != 0)
    data.Fail(key, "expected a multiple of " + std::to_string(group) + " numbers, found " + std::to_string(v.size()));
  return v;
}
}  // namespace

Mesh::Mesh() : id_(++g_nextMeshId) {}
Mesh::~Mesh() {
  if (g_freedListeners > 0) g_freedMeshes.push_back(id_);
}

void Mesh::RecordFreedIds(bool on) {
  // Counts listeners, so one back end switching off does not stop recording for another. When the
  // last one leaves, uncollected ids are dropped and the count is held at 0.
  g_freedListeners += on ? 1 : -1;
  if (g_freedListeners <= 0) {
    g_freedListeners = 0;
    g_freedMeshes.clear();
  }
}

std::vector<uint64_t> Mesh::TakeFreedIds() {
  std::vector<uint64_t> out;
  // The swap empties the queue, so each id is handed out once.
  out.swap(g_freedMeshes);
  return out;
}

void Mesh::MarkChanged() {
  // Starts from fresh bounds, since encapsulating into the old ones could never shrink them after
  // positions were removed.
  bounds_ = Bounds();
  for (const Vector3& p : positions) bounds_.Encapsulate(p);
  ++version_;
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vector3(0));
  // Written as i + 2 < size because size() - 2 would wrap round for an empty array; leftover
  // indices that make no whole triangle are ignored.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Area-weighted: larger faces pull the shared normal harder.
    Vector3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) {
    float len = glm::length(n);
    // A vertex in no valid triangle, or only in triangles without area, has no direction to
    // normalise and gets up instead.
    n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
  }
}

std::string Mesh::Validate() const {
  size_t n = positions.size();
  if (!normals.empty() && normals.size() != n) return "has " + std::to_string(normals.size()) + " normals for " + std::to_string(n) + " positions";
  if (!uvs.empty() && uvs.size() != n) return "has " + std::to_string(uvs.size()) + " uvs for " + std::to_string(n) + " positions";
  if (!colors.empty() && colors.size() != n) return "has " + std::to_string(colors.size()) + " colours for " + std::to_string(n) + " positions";
  if (indices.size() % 3 != 0) return "has " + std::to_string(indices.size()) + " indices, not a whole number of triangles";
  for (uint32_t i : indices)
    if (i >= n) return "has index " + std::to_string(i) + " but only " + std::to_string(n) + " positions";
  return {};
}

std::shared_ptr<Mesh> Mesh::FromData(const DataReader& data) {
  auto mesh = std::make_shared<Mesh>();
  std::vector<float> p = Numbers(data, "positions", 3, true);
  std::vector<float> nrm = Numbers(data, "normals", 3, false);
  std::vector<float> uv = Numbers(data, "uvs", 2, false);
  std::vector<float> col = Numbers(data, "colors", 4, false);
  std::vector<int> idx = data.Ints("indices");
  for (size_t i = 0; i < p.size(); i += 3) mesh->positions.emplace_back(p[i], p[i + 1], p[i + 2]);
  for (size_t i = 0; i < nrm.size(); i += 3) mesh->normals.emplace_back(nrm[i], nrm[i + 1], nrm[i + 2]);
  for (size_t i = 0; i < uv.size(); i += 2) mesh->uvs.emplace_back(uv[i], uv[i + 1]);
  for (size_t i = 0; i < col.size(); i += 4) mesh->colors.emplace_back(col[i], col[i + 1], col[i + 2], col[i + 3]);
  for (int i : idx) {
    // Tested before the cast, which would turn -1 into 4294967295 and hide the real mistake.
    if (i < 0) data.Fail("indices", "has the negative index " + std::to_string(i));
    mesh->indices.push_back(static_cast<uint32_t>(i));
  }
  size_t n = mesh->positions.size();
  auto sameCount = [&](const char* key, size_t count) {
    if (count != 0 && count != n)
      data.Fail(key, "has " + std::to_string(count) + " entries for " + std::to_string(n) + " positions");
  };
  sameCount("normals", mesh->normals.size());
  sameCount("uvs", mesh->uvs.size());
  sameCount("colors", mesh->colors.size());
  if (mesh->indices.size() % 3 != 0)
    data.Fail("indices", "has " + std::to_string(mesh->indices.size()) + " entries, not a whole number of triangles");
  for (uint32_t i : mesh->indices)
    if (i >= n) data.Fail("indices", "has index " + std::to_string(i) + " but only " + std::to_string(n) + " positions");
  // Runs after the index checks and before MarkChanged, which needs only the positions.
  if (mesh->normals.empty()) mesh->RecalculateNormals();
  mesh->name = data.String("name", "");
  mesh->MarkChanged();
  return mesh;
}

std::shared_ptr<Mesh> Mesh::LoadJson(const std::string& relativePath) {
  try {
    auto mesh = FromData(DataReader::Load(relativePath));
    if (mesh->name.empty()) mesh->name = relativePath;
    return mesh;
  } catch (const DataError& e) {
    Console::Error(std::string("Mesh not loaded: ") + e.what());
    return nullptr;
  }
}

}  // namespace engine
