/*
 * Checks how draws are merged into shared vertex and index ranges. BatchDraws takes draws with
 * materials and BatchShapes takes shadow casters; both fill a geometry buffer and a list of runs.
 * A run is either a batched range of indices or a pointer back to one draw left as it was. The
 * tests compare the runs with the merged buffers, where positions are already in world space.
 */
#include "engine/render/DrawBatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/render/Primitives.h"

using namespace engine;

namespace draw_batcher_test {

// Keeps bare pointers to the mesh and the material, so both must outlive the draw. The z position
// doubles as its depth.
MeshDraw At(const std::shared_ptr<Mesh>& mesh, const Material& m, Vector3 position) {
  return MeshDraw{mesh.get(), &m, glm::translate(Matrix4(1.0f), position), true, position.z};
}

TEST(DrawBatcherTest, OneLookBecomesOneRangeWithTheColoursInItsVertices) {
  auto box = Primitives::Box();
  Material red(Color(1, 0, 0)), blue(Color(0, 0, 1));
  auto texture = std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255});
  Material textured(Color(1, 1, 1));
  textured.texture = texture;
  std::vector<MeshDraw> draws = {At(box, red, {0, 0, 1}), At(box, textured, {0, 0, 2}), At(box, blue, {5, 0, 3})};

  BatchedGeometry merged;
  std::vector<DrawRun> runs;
  BatchDraws(draws, merged, runs);
  // The two plain boxes where the nearer was; the textured one (a look of its own) alone.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[0].batched);
  EXPECT_EQ(runs[0].indexCount, 2 * box->indices.size());
  EXPECT_FALSE(runs[1].batched);
  // Points into the caller's vector, which must stay alive and unchanged while the runs are in
  // use.
  EXPECT_EQ(runs[1].draw, &draws[1]);

  const size_t n = box->positions.size();
  ASSERT_EQ(merged.vertices.size(), 2 * n);
  EXPECT_EQ(merged.vertices[0].color, Vector4(1, 0, 0, 1));
  // The second box's vertices start at n. Its colour sits in them, which is what lets red and blue
  // share one range.
  EXPECT_EQ(merged.vertices[n].color, Vector4(0, 0, 1, 1));
  EXPECT_EQ(merged.vertices[n].position, box->positions[0] + Vector3(5, 0, 3));  // in the world
  // Indices are shifted by the vertices already merged, so the second box's first index gains n.
  EXPECT_EQ(merged.indices[box->indices.size()], n + box->indices[0]);
}

TEST(DrawBatcherTest, DrawsThatDifferInMoreThanColourOrAreLargeStayApart) {
  auto box = Primitives::Box();
  const std::function<void(Material&, MeshDraw&)> differences[] = {
      [](Material& m, MeshDraw&) { m.lit = false; },
      [](Material& m, MeshDraw&) { m.doubleSided = true; },
      [](Material& m, MeshDraw&) { m.specular = 0.5f; },
      [](Material& m, MeshDraw&) { m.textureScale = Vector2(2, 2); },
      [](Material&, MeshDraw& d) { d.receiveShadows = false; },
  };
  for (size_t i = 0; i < std::size(differences); ++i) {
    Material a(Color(1, 1, 1)), b(Color(1, 1, 1));
    std::vector<MeshDraw> draws = {At(box, a, {0, 0, 1}), At(box, b, {0, 0, 2})};
    // Changes only the second draw, so each pass differs in exactly one property.
    differences[i](b, draws[1]);
    BatchedGeometry merged;
    std::vector<DrawRun> runs;
    BatchDraws(draws, merged, runs);
    ASSERT_EQ(runs.size(), 2u) << "difference " << i;
    EXPECT_FALSE(runs[0].batched || runs[1].batched) << "difference " << i;
  }
  Material plain(Color(1, 1, 1));
  BatchedGeometry merged;
  std::vector<DrawRun> runs;
  // The limit is one vertex less than a box has, so equal looks still stay apart. Only the number
  // of runs is read, as the draws are a temporary.
  BatchDraws({At(box, plain, {0, 0, 1}), At(box, plain, {0, 0, 2})}, merged, runs, box->positions.size() - 1);
  EXPECT_EQ(runs.size(), 2u);
  EXPECT_TRUE(merged.indices.empty());
}

TEST(DrawBatcherTest, SmallCastersShareOneRangeAndBrokenMeshesAreLeftToTheBackEnd) {
  auto box = Primitives::Box();
  auto broken = Primitives::Box();
  // Adds a triangle with an index past the box's vertices; merged, it would reach into another
  // mesh's vertices.
  broken->indices.push_back(1000);
  broken->indices.push_back(0);
  broken->indices.push_back(1);
  auto big = Primitives::Plane(10, 10, 40, 40);
  std::vector<MeshDraw> casters = {{box.get()}, {broken.get()}, {big.get()}, {box.get()}};
  casters[3].model = glm::translate(Matrix4(1.0f), Vector3(0, 2, 0));

  BatchedShape shape;
  std::vector<DrawRun> runs;
  BatchShapes(casters, shape, runs);
  // The last box joins the first one's run across the two casters between them, which keep runs of
  // their own.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_TRUE(runs[0].batched);
  EXPECT_EQ(runs[0].indexCount, 2 * box->indices.size());
  EXPECT_EQ(runs[1].draw, &casters[1]);
  EXPECT_EQ(runs[2].draw, &casters[2]);
  EXPECT_EQ(shape.positions[box->positions.size()], box->positions[0] + Vector3(0, 2, 0));
}

}  // namespace draw_batcher_test
