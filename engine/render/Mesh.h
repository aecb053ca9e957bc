#pragma once
// Triangle geometry kept on the CPU. The GL back end uploads it on first draw and again after
// MarkChanged(); headless runs never touch the GPU.
//
// Winding: triangles are counter-clockwise seen from outside (right-hand rule gives the
// outward normal). The renderer takes care of the camera's handedness.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

class DataReader;

class Mesh {
 public:
  Mesh();
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;  // empty, or one per position
  std::vector<Vector2> uvs;      // empty, or one per position
  std::vector<Color> colors;     // empty, or one per position
  std::vector<uint32_t> indices;  // three per triangle

  // Call after editing the arrays: refreshes the bounds and tells the GPU copy to refresh.
  void MarkChanged();
  void RecalculateNormals();
  const Bounds& bounds() const { return bounds_; }
  size_t triangleCount() const { return indices.size() / 3; }
  uint64_t version() const { return version_; }
  uint64_t id() const { return id_; }

  // Empty when the arrays fit together, else what is wrong.
  std::string Validate() const;

  // A mesh from data: {"positions": [x, y, z, ...], "indices": [...], optional "normals",
  // "uvs" and "colors" ([r, g, b, a, ...])}. Normals are computed when absent.
  // LoadJson reads a file under the assets folder; null and a logged error when it is bad.
  static std::shared_ptr<Mesh> LoadJson(const std::string& relativePath);
  static std::shared_ptr<Mesh> FromData(const DataReader& data);  // throws DataError

  // Ids of meshes freed since the last call, so GPU copies can be released. Only recorded
  // while some GPU back end has asked for them.
  static void RecordFreedIds(bool on);
  static std::vector<uint64_t> TakeFreedIds();

 private:
  Bounds bounds_;
  uint64_t version_ = 1;
  uint64_t id_;
};

}  // namespace engine
