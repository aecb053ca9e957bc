/*
 * Builds each mesh by appending vertices and triangle indices to a Builder, whose Done hands over
 * the result. Sphere and Capsule only choose latitude rows and leave the grid to LatitudeGrid,
 * while Cylinder, Cone and Disc get their flat ends from Cap. Triangles run counter-clockwise as
 * seen from the side their normals point to, so a change to the vertex order must be matched in
 * the indices. Faces share a vertex only where normal and uv agree, which is why edges and seams
 * repeat points.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

class Builder {
 public:
  explicit Builder(const char* name) { mesh_->name = name; }
  // The three arrays grow together, so the returned index addresses position, normal and uv alike.
  uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv) {
    mesh_->positions.push_back(p);
    mesh_->normals.push_back(n);
    mesh_->uvs.push_back(uv);
    return static_cast<uint32_t>(mesh_->positions.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) { mesh_->indices.insert(mesh_->indices.end(), {a, b, c}); }
  // Corners must follow the outline in order: both halves share the a-c diagonal and keep the same
  // winding.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  uint32_t next() const { return static_cast<uint32_t>(mesh_->positions.size()); }
  // Call it once all geometry is in: the builder still points at the same mesh, so later additions
  // would reach it after MarkChanged.
  std::shared_ptr<Mesh> Done() {
    mesh_->MarkChanged();
    return mesh_;
  }

 private:
  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
};

// Angle 0 points along +z and grows towards +x.
Vector3 Around(float angle) { return Vector3(std::sin(angle), 0, std::cos(angle)); }

// A flat fan facing up (+y) or down at height y.
void Cap(Builder& b, float radius, float y, int segments, bool up) {
  Vector3 n(0, up ? 1.0f : -1.0f, 0);
  uint32_t centre = b.Vertex(Vector3(0, y, 0), n, Vector2(0.5f));
  uint32_t first = b.next();
  // The extra last point repeats the first, so the triangle loop can use first + i + 1 without
  // wrapping round.
  for (int i = 0; i <= segments; ++i) {
    Vector3 d = Around(2 * kPi * i / segments);
    b.Vertex(d * radius + Vector3(0, y, 0), n, Vector2(0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f));
  }
  for (int i = 0; i < segments; ++i) {
    // Angles grow from +z to +x, counter-clockwise from above, so the downward cap swaps its two
    // rim points.
    if (up)
      b.Triangle(centre, first + i, first + i + 1);
    else
      b.Triangle(centre, first + i + 1, first + i);
  }
}

// Rows of a sphere-like grid from the top pole down; each row has its own centre height.
void LatitudeGrid(Builder& b, float radius, int segments, const std::vector<std::pair<float, float>>& rows) {
  uint32_t base = b.next();
  for (size_t r = 0; r < rows.size(); ++r) {
    auto [lat, yOffset] = rows[r];
    for (int s = 0; s <= segments; ++s) {
      float lon = 2 * kPi * s / segments;
      Vector3 n = Around(lon) * std::cos(lat) + Vector3(0, std::sin(lat), 0);
      // The offset moves the point but not its normal. Callers must pass at least two rows, since
      // v divides by rows.size() - 1.
      b.Vertex(n * radius + Vector3(0, yOffset, 0), n,
               Vector2(static_cast<float>(s) / segments, static_cast<float>(rows.size() - 1 - r) / (rows.size() - 1)));
    }
  }
  uint32_t stride = segments + 1;
  for (uint32_t r = 0; r + 1 < rows.size(); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      uint32_t a = base + r * stride + s;
      // With 32 segments the stride is 33, so vertex 5 joins 38 and 39 in the row below, then 6.
      // At a pole the row's points coincide, leaving one triangle of each quad with practically no
      // area.
      b.Quad(a, a + stride, a + stride + 1, a + 1);
    }
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Box(Vector3 size) {
  Builder b("Box");
  // A negative size would mirror the box and turn its faces inside out, hence the absolute value.
  Vector3 h = glm::abs(size) * 0.5f;
  // Each face: normal, then two in-face axes whose cross product is the normal.
  const Vector3 faces[6][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                               {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                               {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
  for (auto& f : faces) {
    Vector3 n = f[0], u = f[1], v = f[2];
    // Multiplying a unit axis by h picks the half size along it: size (2, 4, 6) puts the +x face
    // at x = 1, with du = (0, 2, 0) and dv = (0, 0, 3).
    Vector3 c = n * h, du = u * h, dv = v * h;
    uint32_t i0 = b.Vertex(c - du - dv, n, {0, 0});
    b.Vertex(c + du - dv, n, {1, 0});
    b.Vertex(c + du + dv, n, {1, 1});
    b.Vertex(c - du + dv, n, {0, 1});
    b.Quad(i0, i0 + 1, i0 + 2, i0 + 3);
  }
  return b.Done();
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  Builder b("Sphere");
  std::vector<std::pair<float, float>> rows;
  // Latitudes run from +90 to -90 degrees: 16 rings give 17 rows, 11.25 degrees apart.
  for (int r = 0; r <= rings; ++r) rows.push_back({kPi / 2 - kPi * r / rings, 0.0f});
  LatitudeGrid(b, radius, segments, rows);
  return b.Done();
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments, int capRings) {
  segments = std::max(3, segments);
  capRings = std::max(1, capRings);
  Builder b("Capsule");
  // Distance from the middle to each cap's centre: radius 0.5 and height 2 give 0.5, so the poles
  // sit at +1 and -1. A height below twice the radius gives 0, which leaves a sphere.
  float half = std::max(0.0f, height * 0.5f - radius);
  std::vector<std::pair<float, float>> rows;
  for (int r = 0; r <= capRings; ++r) rows.push_back({kPi / 2 * (1.0f - static_cast<float>(r) / capRings), half});
  // The equator appears twice, at +half and -half; the quads between these two rows are the
  // straight wall.
  for (int r = 0; r <= capRings; ++r) rows.push_back({-kPi / 2 * static_cast<float>(r) / capRings, -half});
  LatitudeGrid(b, radius, segments, rows);
  return b.Done();
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
  segments = std::max(3, segments);
  Builder b("Cylinder");
  float h = height * 0.5f;
  uint32_t base = b.next();
  // Bottom and top points alternate, so segment i starts at base + 2 * i. The last pair repeats
  // the first position with u = 1, which keeps the texture from running backwards across the seam.
  for (int i = 0; i <= segments; ++i) {
    Vector3 d = Around(2 * kPi * i / segments);
    float u = static_cast<float>(i) / segments;
    b.Vertex(d * radius + Vector3(0, -h, 0), d, {u, 0});
    b.Vertex(d * radius + Vector3(0, h, 0), d, {u, 1});
  }
  for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
    uint32_t a = base + i * 2;
    b.Quad(a, a + 2, a + 3, a + 1);
  }
  // The caps add rim points of their own, because the wall's normals point sideways.
  Cap(b, radius, h, segments, true);
  Cap(b, radius, -h, segments, false);
  return b.Done();
}

std::shared_ptr<Mesh> Primitives::Cone(float radius, float height, int segments) {
  segments = std::max(3, segments);
  Builder b("Cone");
  float h = height * 0.5f;
  // The side falls by height while it moves out by radius, so its normal is height outwards and
  // radius up: radius 0.5 and height 1 give about 0.89 outwards and 0.45 up.
  auto slopeNormal = [&](float angle) { return glm::normalize(Around(angle) * height + Vector3(0, radius, 0)); };
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments, mid = (a0 + a1) * 0.5f;
    uint32_t p0 = b.Vertex(Around(a0) * radius + Vector3(0, -h, 0), slopeNormal(a0), {static_cast<float>(i) / segments, 0});
    uint32_t p1 = b.Vertex(Around(a1) * radius + Vector3(0, -h, 0), slopeNormal(a1), {static_cast<float>(i + 1) / segments, 0});
    // Each segment has its own tip vertex, as one shared tip could not carry a different normal
    // for every side.
    uint32_t tip = b.Vertex(Vector3(0, h, 0), slopeNormal(mid), {(i + 0.5f) / segments, 1});
    b.Triangle(p0, p1, tip);
  }
  Cap(b, radius, -h, segments, false);
  return b.Done();
}

std::shared_ptr<Mesh> Primitives::Plane(float width, float depth, int divisionsX, int divisionsZ) {
  divisionsX = std::max(1, divisionsX);
  divisionsZ = std::max(1, divisionsZ);
  Builder b("Plane");
  for (int i = 0; i <= divisionsX; ++i)
    for (int j = 0; j <= divisionsZ; ++j) {
      float u = static_cast<float>(i) / divisionsX, v = static_cast<float>(j) / divisionsZ;
      b.Vertex(Vector3((u - 0.5f) * width, 0, (v - 0.5f) * depth), Vector3(0, 1, 0), {u, v});
    }
  // Vertices were added column by column along z, so a step in x skips divisionsZ + 1 of them.
  uint32_t stride = divisionsZ + 1;
  for (uint32_t i = 0; i < static_cast<uint32_t>(divisionsX); ++i)
    for (uint32_t j = 0; j < static_cast<uint32_t>(divisionsZ); ++j) {
      uint32_t a = i * stride + j;
      b.Quad(a, a + 1, a + stride + 1, a + stride);
    }
  return b.Done();
}

std::shared_ptr<Mesh> Primitives::Disc(float radius, int segments) {
  Builder b("Disc");
  Cap(b, radius, 0, std::max(3, segments), true);
  return b.Done();
}

std::shared_ptr<Mesh> Primitives::Ring(float innerRadius, float outerRadius, int segments) {
  segments = std::max(3, segments);
  Builder b("Ring");
  Vector3 up(0, 1, 0);
  for (int i = 0; i <= segments; ++i) {
    Vector3 d = Around(2 * kPi * i / segments);
    float u = static_cast<float>(i) / segments;
    b.Vertex(d * innerRadius, up, {u, 0});
    b.Vertex(d * outerRadius, up, {u, 1});
  }
  for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
    uint32_t a = i * 2;
    // Inner, outer, next outer, next inner: this faces up only while innerRadius is below
    // outerRadius.
    b.Quad(a, a + 1, a + 3, a + 2);
  }
  return b.Done();
}

}  // namespace engine
