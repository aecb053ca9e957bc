/*
 * Checks the strips that lines and trails build for a given view, and which points a trail holds
 * as time passes. A test makes a component through the fixture, sets its fields, calls
 * BuildGeometry and reads the DynamicMesh, where vertices 2i and 2i + 1 are the two sides of the
 * strip at point i. Lines are built without running a frame, while trails gather their points as
 * Step moves the engine on.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;

namespace {

const ViewPoint kFromAbove{{0, 50, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
const ViewPoint kFromFront{{0, 0, -20}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

// Width of the strip at point i: the distance between its two vertices.
float WidthAt(const DynamicMesh& m, size_t i) { return glm::length(m.vertices[2 * i + 1].position - m.vertices[2 * i].position); }

// Drawn: a headless trail keeps no points.
class LineAndTrailTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The old engine goes before the new one is built, as two must not be alive at once here: the
    // new one has to become the current engine.
    engine_.reset();
    EngineConfig drawn;
    drawn.headless = false;
    engine_ = std::make_unique<Engine>(drawn);
  }
};

TEST_F(LineAndTrailTest, LineStripWidthsAndColoursRunAlongItsLength) {
  auto* line = CreateObject("line")->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
  line->startWidth = 0.4f;
  line->endWidth = 0.0f;
  line->startColor = Color(1, 0, 0, 1);
  line->endColor = Color(0, 0, 1, 0);
  DynamicMesh m;
  line->BuildGeometry(kFromFront, m);
  // Two vertices for each of 3 points, and two triangles (6 indices) for each of the 2 segments
  // between them.
  ASSERT_EQ(m.vertices.size(), 6u);
  ASSERT_EQ(m.indices.size(), 12u);
  EXPECT_NEAR(WidthAt(m, 0), 0.4f, 1e-5f);
  // Widths follow distance, not point number: the segments are 1 and 3 long, so point 1 sits at
  // 1/4 and gets 0.4 + (0 - 0.4) x 0.25 = 0.3. By number it would be halfway, at 0.2. The colours
  // below blend by the same quarter.
  EXPECT_NEAR(WidthAt(m, 1), 0.3f, 1e-5f);  // a quarter of the length along
  EXPECT_NEAR(WidthAt(m, 2), 0.0f, 1e-5f);
  EXPECT_NEAR(m.vertices[2].color.r, 0.75f, 1e-5f);
  EXPECT_NEAR(m.vertices[2].color.b, 0.25f, 1e-5f);
  // Seen from the front the strip opens up and down, towards the viewer's up.
  Vector3 side = m.vertices[1].position - m.vertices[0].position;
  EXPECT_NEAR(std::abs(glm::normalize(side).y), 1, 1e-5f);
}

TEST_F(LineAndTrailTest, LineFacesTheViewerOrLiesFlatAndHonoursLocalSpace) {
  SceneObject* o = CreateObject("line");
  o->transform().SetPosition({10, 0, 0});
  auto* line = o->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0, 0}, {0, 0, 5}});
  line->useWorldSpace = false;
  DynamicMesh m;
  line->BuildGeometry(kFromFront, m);
  EXPECT_NEAR(m.vertices[0].position.x + m.vertices[1].position.x, 20, 1e-4f);  // centred on x = 10

  line->alignment = RibbonAlignment::Flat;
  // Drops the vertices of the camera-facing build, so that the loop below reads flat ones only.
  m.Clear();
  line->BuildGeometry(kFromFront, m);
  for (const DynamicVertex& v : m.vertices) EXPECT_NEAR(v.position.y, 0, 1e-5f);  // on the ground

  line->SetPositionCount(4);  // growing repeats the last point
  EXPECT_EQ(line->GetPosition(3), Vector3(0, 0, 5));
  line->SetPosition(7, Vector3(1));  // out of range: ignored
  EXPECT_EQ(line->positionCount(), 4);
}

TEST_F(LineAndTrailTest, DegenerateLinesDrawNothingOrSkipRepeats) {
  auto* line = CreateObject("line")->AddComponent<LineRenderer>();
  DynamicMesh m;
  line->SetPositions({{1, 1, 1}});
  line->BuildGeometry(kFromFront, m);
  EXPECT_TRUE(m.vertices.empty());
  line->SetPositions({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  line->BuildGeometry(kFromFront, m);
  EXPECT_TRUE(m.vertices.empty());
  line->SetPositions({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}});
  line->BuildGeometry(kFromAbove, m);
  // The two equal points count as one, which leaves two distinct points with two vertices each.
  EXPECT_EQ(m.vertices.size(), 4u);
  // A zero-length segment has no direction to normalise, and NaN or infinity in one coordinate
  // carries into the sum, so one check covers all three.
  for (const DynamicVertex& v : m.vertices) EXPECT_TRUE(std::isfinite(v.position.x + v.position.y + v.position.z));
}

TEST_F(LineAndTrailTest, TrailKeepsRecentPointsAndTapersToTheTail) {
  SceneObject* o = CreateObject("ball");
  auto* trail = o->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.1f;
  trail->widthMultiplier = 1;
  trail->widthCurve = Curve::Linear(1, 0);
  // Each move of 0.2 exceeds minVertexDistance, so no frame is skipped. The last position is 59 x
  // 0.2 = 11.8.
  for (int i = 0; i < 60; ++i) {
    o->transform().SetPosition({i * 0.2f, 0, 0});
    Step();
  }
  // Half a second at 60 frames a second, one point per frame.
  EXPECT_NEAR(trail->positionCount(), 30, 1);
  // 31 steps behind the ball is 11.8 - 6.2 = 5.6; a point left over from before the last half
  // second would lie below that.
  EXPECT_GT(trail->GetPosition(0).x, 11.8f - 0.2f * 31);
  DynamicMesh m;
  trail->BuildGeometry(kFromAbove, Time::time(), m);
  ASSERT_GE(m.vertices.size(), 4u);
  EXPECT_NEAR(WidthAt(m, 0), 1, 1e-4f);  // head at the ball, full width
  // The last vertex pair is the tail, where the width curve has run down from 1 to nearly 0.
  EXPECT_LT(WidthAt(m, m.vertices.size() / 2 - 1), 0.1f);
  EXPECT_NEAR(m.vertices[0].position.x, 11.8f, 1e-4f);

  for (int i = 0; i < 5; ++i) Step();  // standing still adds nothing
  int standing = trail->positionCount();
  EXPECT_LE(standing, 30);
  trail->emitting = false;
  // 40 frames are about 0.67 s, longer than the trail's 0.5 s, so with nothing new emitted every
  // point expires.
  Step(40);
  EXPECT_EQ(trail->positionCount(), 0);

  trail->emitting = true;
  Step();
  o->SetActive(false);
  o->transform().SetPosition({-50, 0, 0});  // a teleport while off leaves no streak
  o->SetActive(true);
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(LineAndTrailTest, AHeadlessTrailKeepsNoPoints) {
  engine_.reset();
  engine_ = std::make_unique<Engine>();
  SceneObject* o = CreateObject("ball");
  auto* trail = o->AddComponent<TrailRenderer>();
  for (int i = 0; i < 10; ++i) {
    o->transform().SetPosition({i * 0.2f, 0, 0});
    Step();
  }
  EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
