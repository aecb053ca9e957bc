// The arc of the user's shot: the stepped flight, the landing zones, what the flight meets and
// the net-zone ray checks.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/match/LaunchRendererArc.h"
#include "game/match/TargetBehaviour.h"
#include "support/EngineFixture.h"

using engine::Color;
using engine::Vector3;

namespace netkick::testing {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kBadzoneLayer = 9;
constexpr int kBallLayer = 8;

class ArcTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneObject* o = engine::CreateObject("Arc");
    line = o->AddComponent<engine::LineRenderer>();
    arc = o->AddComponent<LaunchRendererArc>();
    arc->lineVisual = line;
    arc->_layerMask = engine::LayerBit(kBadzoneLayer);
    engine::SceneObject* m = engine::CreateObject("Target");
    auto* disc = m->AddComponent<engine::MeshRenderer>(engine::Primitives::Disc(), engine::Material::Unlit(Color(1, 1, 1, 1)));
    marker = m->AddComponent<TargetBehaviour>();
    marker->targetColors = {disc};
    arc->target = marker;
    engine::SceneObject* b = engine::CreateObject("Ball");
    b->SetLayer(kBallLayer);
    b->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    body = b->AddComponent<engine::RigidBody>();
    body->SetMass(0.5f);
    body->SetKinematic(true);  // held somewhere on its path: the sweep passes through it
    b->transform().SetPosition(Vector3(0, 2.5f, -3));
    engine::SceneObject* court = engine::CreateObject("Court");
    court->SetTag("Court");
    court->AddComponent<engine::PlaneCollider>();
    // The net zone is for the arc's rays only: the ball flies through it.
    engine::Physics::IgnoreLayerCollision(kBallLayer, kBadzoneLayer);
    Step();
  }
  engine::BoxCollider* Zone(Vector3 at, const std::string& tag, int layer = kBadzoneLayer) {
    engine::SceneObject* o = engine::CreateObject("Zone");
    o->SetTag(tag);
    o->SetLayer(layer);
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(8, 10, 0.3f));  // tall enough for the test arc to cross
    return box;
  }
  // Samples the shot and colours it for where its marker landed.
  void Preview(Vector3 force) {
    arc->UpdateTrajectory(force, *body, Vector3(0, 0.4f, -6));
    arc->ShowLine(marker->transform());
  }
  bool Colored(Color start, Color end) const { return line->startColor == start && line->endColor == end; }

  engine::LineRenderer* line = nullptr;
  LaunchRendererArc* arc = nullptr;
  TargetBehaviour* marker = nullptr;
  engine::RigidBody* body = nullptr;
};

TEST_F(ArcTest, SamplesTheFlightOfOneStepsPushUpToTheReturnToTheStartHeight) {
  const Vector3 force(6, 240, 180), start(0, 0.4f, -6);
  auto points = LaunchRendererArc::SampleFlight(force, 0.5f, kDt, -9.81f, start, 20);
  ASSERT_EQ(points.size(), 20u);
  const Vector3 u = force / 0.5f * kDt;
  const float flight = 2 * u.y / 9.81f;
  EXPECT_EQ(points[0], start);
  const float t = flight * 19 / 20;
  EXPECT_NEAR(points[19].x, start.x + u.x * t, 1e-4f);
  EXPECT_NEAR(points[19].y, start.y + u.y * t - 9.81f * t * t / 2, 1e-4f);
  EXPECT_NEAR(points[19].z, start.z + u.z * t, 1e-4f);
  EXPECT_GT(points[19].y, start.y);  // the landing itself is not sampled

  // No lift: every sample at the start; a downward push: every sample behind it.
  for (const Vector3& p : LaunchRendererArc::SampleFlight(Vector3(0, 0, 100), 0.5f, kDt, -9.81f, start, 20)) EXPECT_EQ(p, start);
  auto behind = LaunchRendererArc::SampleFlight(Vector3(0, -50, 100), 0.5f, kDt, -9.81f, start, 20);
  for (size_t i = 1; i < behind.size(); ++i) EXPECT_LT(behind[i].z, start.z);
}

TEST_F(ArcTest, AForceThatCannotFlyKeepsTheLastArc) {
  Preview(Vector3(0, 240, 180));
  const auto before = arc->_linePoints;
  const Vector3 target = marker->transform().position();
  engine::Console::ClearHistory();
  arc->UpdateTrajectory(Vector3(NAN, 240, 180), *body, Vector3(0, 0.4f, -6));
  arc->UpdateTrajectory(Vector3(INFINITY, 0, 0), *body, Vector3(0, 0.4f, -6));
  EXPECT_EQ(arc->_linePoints, before);
  EXPECT_EQ(marker->transform().position(), target);
  EXPECT_TRUE(engine::Console::HistoryContains("Arc not stepped", engine::LogType::Warning));
}

TEST_F(ArcTest, TheFlightIsSteppedAsThePhysicsStepsItUntilItTouchesTheCourt) {
  const Vector3 force(6, 240, 180), start(0, 0.4f, -6);
  for (float drag : {0.0f, 0.8f}) {
    SCOPED_TRACE(drag);
    body->SetDrag(drag);
    const LaunchRendererArc::Flight flight = LaunchRendererArc::StepFlight(force, *body, start);
    ASSERT_GT(flight.path.size(), 3u);
    EXPECT_TRUE(flight.landed);
    EXPECT_FALSE(flight.blocked);
    EXPECT_EQ(flight.path.front(), start);
    // One step: the push and gravity's share, then the move by the new velocity.
    const Vector3 v1 = force / 0.5f * kDt + Vector3(0, -9.81f * kDt, 0);
    EXPECT_NEAR(flight.path[1].y, start.y + v1.y * kDt, 1e-4f);
    EXPECT_NEAR(flight.path[1].z, start.z + v1.z * kDt, 1e-4f);
    // The flight ends with the sphere on the court.
    EXPECT_NEAR(flight.path.back().y, 0.1f, 2e-3f);
  }
  // Drag shortens the flight.
  body->SetDrag(0);
  const float still = LaunchRendererArc::StepFlight(force, *body, start).path.back().z;
  body->SetDrag(0.8f);
  EXPECT_LT(LaunchRendererArc::StepFlight(force, *body, start).path.back().z, still - 0.5f);
}

TEST_F(ArcTest, TheLineDrawsAllButItsTailAndTheMarkerSitsAtItsEnd) {
  arc->lineModifier = 3;
  arc->UpdateTrajectory(Vector3(0, 240, 180), *body, Vector3(0, 0.4f, -6));
  EXPECT_EQ(line->positionCount(), 17);
  EXPECT_EQ(arc->_linePoints.front(), Vector3(0, 0.4f, -6));
  const Vector3 last = arc->_linePoints.back();
  const Vector3 m = marker->transform().position();
  EXPECT_FLOAT_EQ(m.x, last.x);
  EXPECT_FLOAT_EQ(m.y, 0.05f);
  EXPECT_FLOAT_EQ(m.z, last.z);
  arc->HideLine();
  EXPECT_FALSE(line->enabled());
  EXPECT_EQ(line->positionCount(), 0);
}

TEST(ArcZones, LandingZones) {
  struct Case {
    float x, z;
    LandingZone zone;
  } cases[] = {
      {0, 3, LandingZone::Good},      {4, 7.4f, LandingZone::Good},     {-4, 0, LandingZone::Good},
      {4.5f, 3, LandingZone::Doubtful}, {-4.5f, 3, LandingZone::Doubtful}, {0, 8, LandingZone::Doubtful},
      {5.5f, 3, LandingZone::Bad},    {0, 9.5f, LandingZone::Bad},      {0, 9, LandingZone::Bad},
      {4.5f, 8, LandingZone::Doubtful},
      {0, -2, LandingZone::Bad},      // short of the net, in the user's own half
      {5, 3, LandingZone::Bad},       // on the edge between the doubtful and the bad band
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.z);
    EXPECT_EQ(LaunchRendererArc::ClassifyLanding(c.x, c.z), c.zone);
  }
}

TEST_F(ArcTest, ShowLineColoursByTheLandingAndTheNetZone) {
  // Lands well inside the opponent's half, over the net: good.
  Preview(Vector3(0, 240, 180));
  ASSERT_EQ(LaunchRendererArc::ClassifyLanding(marker->transform().position().x, marker->transform().position().z),
            LandingZone::Good);
  EXPECT_TRUE(line->enabled());
  EXPECT_TRUE(Colored(arc->goodColor, arc->endGoodColor));

  // The same path through a "Badzone" collider the ball flies through: it clears the net, but
  // only just.
  engine::BoxCollider* zone = Zone(Vector3(0, 1.25f, 0), LaunchRendererArc::NET_TAG);
  Step();
  Preview(Vector3(0, 240, 180));
  EXPECT_TRUE(Colored(arc->_initialAlertColor, arc->_endAlertColor));
  EXPECT_FALSE(arc->LastFlightBlocked());

  // A solid wall in the way (the net itself): the flight ends on it, the marker at its foot, bad.
  engine::Destroy(&zone->Object());
  Zone(Vector3(0, 1.25f, 0), "Net", 0);
  Step();
  Preview(Vector3(0, 240, 180));
  EXPECT_TRUE(arc->LastFlightBlocked());
  EXPECT_TRUE(Colored(arc->lateColor, arc->endlateColor));
  EXPECT_NEAR(arc->_linePoints.back().z, -0.15f - 0.1f, 1e-2f);
  EXPECT_NEAR(marker->transform().position().z, -0.25f, 1e-2f);

  // A zone on a layer the rays do not test, which the ball flies through, changes nothing.
  for (auto* c : engine().FindObjectsOfType<engine::BoxCollider>()) engine::Destroy(&c->Object());
  Zone(Vector3(0, 1.25f, 1), LaunchRendererArc::NET_TAG, 3);
  engine::Physics::IgnoreLayerCollision(kBallLayer, 3);
  Step();
  arc->SetToMediumColors();
  Preview(Vector3(0, 240, 180));
  EXPECT_TRUE(Colored(arc->goodColor, arc->endGoodColor));

  // Landing long and wide: the zone rules alone decide.
  Preview(Vector3(0, 240, 300));
  EXPECT_TRUE(Colored(arc->lateColor, arc->endlateColor));
}

}  // namespace
}  // namespace netkick::testing
