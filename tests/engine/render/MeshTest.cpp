/*
 * Checks the geometry of the built-in shapes and the reading of meshes from JSON. The shapes go
 * through one shared loop that tests winding and normals triangle by triangle. The data tests feed
 * small JSON texts to Mesh::FromData, which throws a DataError naming the faulty field, while
 * Mesh::LoadJson reads a file below the assets path and answers a missing one with null and a
 * logged error.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/data/DataReader.h"
#include "engine/render/Primitives.h"
#include "engine/core/Component.h"  // before the fixture's Engine.h, whose templates need it complete
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Shape {
  const char* name;
  std::shared_ptr<Mesh> mesh;
  bool flat;  // faces +y instead of outwards from the centre
};

TEST(MeshTest, PrimitivesAreClosedOutwardAndConsistent) {
  const Shape shapes[] = {{"box", Primitives::Box({1, 2, 3}), false},
                          {"sphere", Primitives::Sphere(0.5f, 16, 8), false},
                          {"cylinder", Primitives::Cylinder(0.5f, 2, 12), false},
                          {"capsule", Primitives::Capsule(0.5f, 2, 12, 4), false},
                          {"cone", Primitives::Cone(0.5f, 1, 12), false},
                          {"plane", Primitives::Plane(4, 2, 3, 2), true},
                          {"disc", Primitives::Disc(1, 12), true},
                          {"ring", Primitives::Ring(0.5f, 1, 12), true}};
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    const Mesh& m = *s.mesh;
    EXPECT_EQ(m.Validate(), "");
    ASSERT_GT(m.triangleCount(), 0u);
    // One texture coordinate per position, since the same index picks both.
    EXPECT_EQ(m.uvs.size(), m.positions.size());
    for (const Vector3& n : m.normals) EXPECT_NEAR(glm::length(n), 1, 1e-4f);
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      Vector3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
      // The cross product of two edges points to the side from which a, b, c run
      // counter-clockwise, and its length is twice the triangle's area. A near-zero area gives no
      // direction worth testing, hence the skip below.
      Vector3 face = glm::cross(b - a, c - a);
      if (glm::length(face) < 1e-7f) continue;  // pole slivers
      // On a convex shape with the origin inside, an outward normal has a positive dot product
      // with any point of its face, so the centroid itself can serve as the outward direction.
      Vector3 centroid = (a + b + c) / 3.0f;
      Vector3 outward = s.flat ? Vector3(0, 1, 0) : centroid;
      EXPECT_GT(glm::dot(face, outward), 0) << "triangle " << i / 3 << " is wound inwards";
      // The sum is left unnormalised because only the sign of the dot product matters.
      Vector3 n = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
      EXPECT_GT(glm::dot(face, n), 0) << "triangle " << i / 3 << " disagrees with its normals";
    }
  }
  Bounds b = Primitives::Box({1, 2, 3})->bounds();
  // The box is centred on the origin, so each side reaches half its size: 1, 2, 3 gives 0.5, 1,
  // 1.5.
  EXPECT_EQ(b.min, Vector3(-0.5f, -1, -1.5f));
  EXPECT_EQ(b.max, Vector3(0.5f, 1, 1.5f));
}

TEST(MeshTest, MeshFromDataChecksItsArrays) {
  // The order 0, 2, 1 matters: the edges are then +z and +x, and their cross product is +y. With
  // 0, 1, 2 the computed normal would point down.
  auto ok = Mesh::FromData(DataReader::FromText(R"({"positions": [0,0,0, 1,0,0, 0,0,1], "indices": [0, 2, 1]})", "tri.json"));
  ASSERT_EQ(ok->positions.size(), 3u);
  EXPECT_NEAR(ok->normals[0].y, 1, 1e-5f);  // computed when absent

  struct Bad {
    const char* json;
    const char* field;
    const char* words;
  };
  // Each row names the field to be blamed and a piece of the message. In the normals row, three
  // numbers make one normal, too few for 3 positions.
  const Bad bad[] = {
      {R"({"positions": [0,0,0, 1,0], "indices": [0,0,0]})", "positions", "multiple of 3"},
      {R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0, 1, 3]})", "indices", "index 3"},
      {R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0, 1]})", "indices", "whole number of triangles"},
      {R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0, -1, 2]})", "indices", "negative"},
      {R"({"positions": [0,0,0, 1,0,0, 0,1,0], "normals": [0,1,0], "indices": [0, 1, 2]})", "normals", "1 entries for 3 positions"},
      {R"({"positions": [0,0,0]})", "indices", "missing"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.json);
    try {
      Mesh::FromData(DataReader::FromText(b.json, "bad.json"));
      // Reached only if FromData returns without throwing.
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_EQ(e.field(), b.field);
      EXPECT_NE(std::string(e.what()).find(b.words), std::string::npos) << e.what();
    }
  }
}

TEST(MeshTest, LoadJsonReadsAssetsAndReportsAMissingFile) {
  netkick::testing::TempDir dir;
  std::string previous = Application::assetsPath();
  Application::SetAssetsPath(dir.path());
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before LoadJson opens it.
  std::ofstream(dir.file("quad.json")) << R"({"name": "quad", "positions": [0,0,0, 1,0,0, 1,0,1, 0,0,1],
    "uvs": [0,0, 1,0, 1,1, 0,1], "indices": [0,2,1, 0,3,2]})";
  auto quad = Mesh::LoadJson("quad.json");
  ASSERT_TRUE(quad);
  EXPECT_EQ(quad->name, "quad");
  EXPECT_EQ(quad->triangleCount(), 2u);
  // Emptied first, so the error found below can only come from the missing file.
  Console::ClearHistory();
  EXPECT_EQ(Mesh::LoadJson("nowhere.json"), nullptr);
  EXPECT_TRUE(Console::HistoryContains("nowhere.json", LogType::Error));
  Application::SetAssetsPath(previous);
}

}  // namespace
