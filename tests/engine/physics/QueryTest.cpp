/*
 * Checks which colliders rays, swept spheres and overlap spheres find, and at what distance, under
 * layer masks, trigger settings and changes made to the scene between steps. The fixture lines
 * three boxes up on the z axis, and tests that need more add bodies, a court or a wall beside or
 * behind them. Most tests query straight after building the scene, with no step in between, so the
 * queries themselves must pick up new and moved objects. The last test turns from queries to
 * setters and reads the console history to see that bad values were refused.
 */
#include <gtest/gtest.h>

#include "PhysicsKit.h"
#include "engine/core/Console.h"
#include "engine/physics/Physics.h"

using namespace engine;
using netkick::testing::MakeBall;
using netkick::testing::MakeBox;
using netkick::testing::MakeCourt;
using netkick::testing::PhysicsTest;

namespace {
constexpr Vector3 kForward(0, 0, 1);

// Two unit boxes ahead on the z axis, the far one on layer 9, and a trigger before both.
class QueryTest : public PhysicsTest {
 protected:
  // Along z the boxes cover 0.5 to 1.5 (zone), 2.5 to 3.5 (near) and 5.5 to 6.5 (far). The
  // distances expected in the tests follow from these faces, so moving a box here changes them.
  void SetUp() override {
    PhysicsTest::SetUp();
    zone = MakeBox(Vector3(0, 0, 1), Vector3(1), "Zone");
    zone->SetTrigger(true);
    near = MakeBox(Vector3(0, 0, 3), Vector3(1), "Near");
    far = MakeBox(Vector3(0, 0, 6), Vector3(1), "Far");
    far->Object().SetLayer(9);
  }
  BoxCollider* zone = nullptr;
  BoxCollider* near = nullptr;
  BoxCollider* far = nullptr;
};
}  // namespace

TEST_F(QueryTest, RaycastHonoursLayerMasksAndDistance) {
  struct Case {
    uint32_t mask;
    float maxDistance;
    const char* expected;  // null: nothing hit
  };
  // Near stays on the default layer 0 and Far is on 9, so a mask without those two bits leaves
  // nothing to hit.
  const Case cases[] = {
      {kAllLayers, INFINITY, "Near"},
      {LayerBit(9), INFINITY, "Far"},
      {~(LayerBit(0) | LayerBit(9)), INFINITY, nullptr},
      {kAllLayers, 2.4f, nullptr},  // stops short of Near's face at 2.5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected ? c.expected : "none");
    RaycastHit hit;
    // The direction is deliberately 3 long. Distances must still be in world units: if 2.4 were
    // counted in lengths of the direction, the ray would reach z = 7.2 and hit Near.
    bool any = Physics::Raycast(Vector3(0), kForward * 3.0f, c.maxDistance, hit, c.mask, QueryTriggerInteraction::Ignore);
    ASSERT_EQ(any, c.expected != nullptr);
    if (!any) continue;
    EXPECT_EQ(hit.object->name(), c.expected);
    EXPECT_EQ(hit.body, nullptr);
    // The ray starts at the origin and runs along z, so the z of the hit point and the distance
    // are the same number.
    EXPECT_NEAR(hit.point.z, hit.distance, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  }
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0), kForward, INFINITY, hit, kAllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  EXPECT_EQ(hit.collider, near);
}

// An explicit interaction argument decides for one query, while the global switch decides for
// queries that pass none.
TEST_F(QueryTest, TriggersAreHitOnlyWhenAsked) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0), kForward, 10, hit, kAllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, near);
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, -2), kForward, 10, hit, kAllLayers, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider, zone);
  // With the switch off, the plain ray passes through the zone and the plain overlap inside it
  // finds nothing, yet an explicit Collide still finds it.
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, -2), kForward, 10, hit));
  EXPECT_EQ(hit.collider, near);
  EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 1), 0.2f).size(), 0u);
  EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 1), 0.2f, kAllLayers, QueryTriggerInteraction::Collide),
            std::vector<Collider*>{zone});
}

// Two colliders of one body make two hits, each with its own object and distance, and the trigger
// is listed as well because Collide is asked for.
TEST_F(QueryTest, RaycastAllListsEachColliderOnceNearestFirst) {
  // A body of two boxes, behind everything else.
  SceneObject* rack = CreateObject("Rack");
  rack->transform().SetPosition(Vector3(0, 0, 9));
  auto* body = rack->AddComponent<RigidBody>();
  body->SetKinematic(true);
  rack->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f));
  // The child has no RigidBody of its own, so its hit must report the parent's body.
  SceneObject* back = CreateObject("RackBack", &rack->transform());
  back->transform().SetLocalPosition(Vector3(0, 0, 1));
  back->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f));

  std::vector<RaycastHit> hits =
      Physics::RaycastAll(Vector3(0, 0, -2), kForward, 20, kAllLayers, QueryTriggerInteraction::Collide);
  std::vector<std::string> names;
  for (const RaycastHit& h : hits) names.push_back(h.object->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Zone", "Near", "Far", "Rack", "RackBack"}));
  EXPECT_EQ(hits[4].body, body);
  // RackBack is centred at 9 + 1 = 10 with half size 0.25, so its face is at 9.75, and the ray
  // starts at -2: 9.75 + 2 = 11.75.
  EXPECT_NEAR(hits[4].distance, 11.75f, 1e-3f);
}

// A body's colliders are sorted by their own layers, the body's object as a whole only when none
// of them passes.
TEST_F(QueryTest, ABodysCollidersAnswerToTheirOwnLayers) {
  SceneObject* rack = CreateObject("Rack");
  rack->SetLayer(11);
  // At x = 5 the rack is clear of the fixture's boxes, so only its own two colliders can answer.
  rack->transform().SetPosition(Vector3(5, 0, 0));
  rack->AddComponent<RigidBody>()->SetKinematic(true);
  rack->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f));
  SceneObject* back = CreateObject("RackBack", &rack->transform());
  back->SetLayer(12);
  back->transform().SetLocalPosition(Vector3(0, 0, 1));
  back->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f));
  struct Case {
    uint32_t mask;
    const char* ray;    // first along z through both boxes: null, nothing
    const char* sweep;  // first met by a sphere swept the same way in two legs
  };
  // The mask with 12 alone is the telling case: the body's object is on 11 and fails the mask, but
  // its child collider must still be found.
  const Case cases[] = {{LayerBit(11) | LayerBit(12), "Rack", "Rack"},
                        {LayerBit(12), "RackBack", "RackBack"},
                        {LayerBit(11), "Rack", "Rack"},
                        {LayerBit(13), nullptr, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    RaycastHit hit;
    const bool ray = Physics::Raycast(Vector3(5, 0, -2), kForward, 10, hit, c.mask, QueryTriggerInteraction::Ignore);
    ASSERT_EQ(ray, c.ray != nullptr);
    if (ray) {
      EXPECT_EQ(hit.object->name(), c.ray);
    }
    // The first leg ends at z = -0.5, where the sphere's front is at -0.3, just short of Rack's
    // face at -0.25. Each hit therefore falls in the second leg, which shows that the sweep
    // carries on past an empty leg.
    const std::vector<SweepLeg> legs = {{Vector3(5, 0, -2), Vector3(0, 0, 1.5f), 1.5f},
                                        {Vector3(5, 0, -0.5f), Vector3(0, 0, 3), 3}};
    const size_t leg = Physics::SphereCastLegs(legs, 0.2f, hit, c.mask, QueryTriggerInteraction::Ignore);
    // The query returns the index of the leg that hit, and the number of legs when none did.
    ASSERT_EQ(leg < legs.size(), c.sweep != nullptr);
    if (c.sweep) {
      EXPECT_EQ(hit.object->name(), c.sweep);
    }
    // One hit is expected for each of the layers 11 and 12 in the mask: 2 for both, 1 for either
    // and 0 for layer 13. A collider must not slip in because its sibling passed.
    EXPECT_EQ(Physics::RaycastAll(Vector3(5, 0, -2), kForward, 10, c.mask, QueryTriggerInteraction::Ignore).size(),
              (c.mask & LayerBit(11) ? 1u : 0u) + (c.mask & LayerBit(12) ? 1u : 0u));
  }
}

// The ray starts at the centre of Near, so the first face it may report is Far's.
TEST_F(QueryTest, RayStartingInsideAColliderDoesNotHitIt) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 3), kForward, 10, hit, kAllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, far);
}

TEST_F(QueryTest, SphereCastAndOverlapSphere) {
  RaycastHit hit;
  // A ray along x = 0.7 misses Near; a sphere of 0.3 around it does not.
  EXPECT_FALSE(Physics::Raycast(Vector3(0.7f, 0, 0), kForward, 10, kAllLayers, QueryTriggerInteraction::Ignore));
  // Near's side is at x = 0.5, 0.2 from the sphere's path and so within its radius of 0.3.
  ASSERT_TRUE(Physics::SphereCast(Vector3(0.7f, 0, 0), 0.3f, kForward, 10, hit, kAllLayers,
                                  QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, near);
  // The distance is how far the centre travels, not where the surface touches. The sphere meets
  // the edge at z = 2.5 when its centre is sqrt(0.09 - 0.04), about 0.22, before it, so near 2.28.
  EXPECT_GT(hit.distance, 2.5f - 0.3f);
  EXPECT_LT(hit.distance, 2.5f);

  // A sphere that sweeps a body's path passes through the body's own colliders.
  SceneObject* mover = CreateObject("Mover");
  // The mover sits in the sphere's path with its face at z = 1.4, ahead of Near, so it is hit
  // first unless its body is passed as the one to ignore.
  mover->transform().SetPosition(Vector3(0.7f, 0, 1.5f));
  auto* own = mover->AddComponent<RigidBody>();
  own->SetKinematic(true);
  mover->AddComponent<BoxCollider>()->SetSize(Vector3(0.2f));
  ASSERT_TRUE(Physics::SphereCast(Vector3(0.7f, 0, 0), 0.3f, kForward, 10, hit, kAllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.body, own);
  ASSERT_TRUE(Physics::SphereCast(Vector3(0.7f, 0, 0), 0.3f, kForward, 10, hit, kAllLayers, QueryTriggerInteraction::Ignore, own));
  EXPECT_EQ(hit.collider, near);
  engine::Destroy(mover);

  // The sphere covers z from 2.5 to 6.5, which leaves out the zone ending at 1.5. The vectors are
  // compared whole, so the order of the results counts too.
  std::vector<Collider*> found = Physics::OverlapSphere(Vector3(0, 0, 4.5f), 2.0f);
  EXPECT_EQ(found, (std::vector<Collider*>{near, far}));
  EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 4.5f), 2.0f, LayerBit(9)), std::vector<Collider*>{far});
}

// A path swept leg by leg in one query meets what a sphere cast per leg meets, at the same leg
// and point: over the court plane, past the boxes, and where a leg starts below the plane.
TEST_F(QueryTest, SphereCastLegsMeetWhatOneCastPerLegMeets) {
  MakeCourt();
  MakeBox(Vector3(0, 1, 8), Vector3(6, 2, 0.2f), "Wall");
  struct Throw {
    Vector3 start, velocity;
  };
  // The last throw covers the result for no hit: in 2.4 seconds it falls about 28.5 and is still
  // near height 11.7 when its legs run out.
  const Throw throws[] = {{Vector3(0.7f, 0.5f, -2), Vector3(0, 4, 3)},   // drops onto the court
                          {Vector3(0, 1, -2), Vector3(0, 3, 9)},         // meets Near
                          {Vector3(3, 1, -2), Vector3(0, 5, 6)},         // over the boxes to the wall
                          {Vector3(4, -0.5f, 0), Vector3(0, 3, 0)},      // from under the court
                          {Vector3(0, 40, 0), Vector3(0, 0.1f, 0.1f)}};  // nowhere near in time
  int met = 0;
  for (const Throw& t : throws) {
    std::vector<SweepLeg> legs;
    Vector3 p = t.start, v = t.velocity;
    for (int i = 0; i < 120; ++i) {
      // The speed changes before the move, in steps of 0.02 seconds. Each leg starts where the
      // previous one ended, so the path has no gaps.
      v.y -= 9.81f * 0.02f;
      legs.push_back({p, v * 0.02f, glm::length(v * 0.02f)});
      p += v * 0.02f;
    }
    // The number of legs stands for no hit, as in the value SphereCastLegs returns. The loop stops
    // at the first hit, so `one` keeps the result of that leg.
    size_t expected = legs.size();
    RaycastHit one;
    for (size_t i = 0; i < legs.size() && expected == legs.size(); ++i)
      if (Physics::SphereCast(legs[i].origin, 0.11f, legs[i].direction, legs[i].maxDistance, one, kAllLayers,
                              QueryTriggerInteraction::Ignore))
        expected = i;
    RaycastHit all;
    const size_t leg = Physics::SphereCastLegs(legs, 0.11f, all, kAllLayers, QueryTriggerInteraction::Ignore);
    SCOPED_TRACE(t.start.x);
    ASSERT_EQ(leg, expected);
    // Without a hit there is no collider or point to compare; the equal leg index is the whole
    // check.
    if (leg == legs.size()) continue;
    ++met;
    EXPECT_EQ(all.collider, one.collider);
    // Distance and point are compared exactly, with no tolerance, so both queries have to arrive
    // at the same floats. The distance counts from the start of the leg, not of the path.
    EXPECT_EQ(all.distance, one.distance);
    EXPECT_EQ(all.point, one.point);
  }
  EXPECT_GE(met, 3);  // the comparison is not an empty one
}

TEST_F(QueryTest, QueriesSeeTheSceneAsGameCodeLeftIt) {
  Step();
  near->transform().SetPosition(Vector3(5, 0, 3));  // moved since the last step
  MakeBox(Vector3(0, 0, 2), Vector3(0.5f), "New");  // created since the last step
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0), kForward, 10, hit, kAllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.object->name(), "New");
  EXPECT_NEAR(hit.distance, 1.75f, 1e-3f);

  // This is the new box, taken from the last hit. With it inactive and Near still aside at x = 5,
  // Far is the first in line.
  hit.object->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(Vector3(0), kForward, 10, hit, kAllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, far);
  near->SetEnabled(false);
  // Moved back while disabled, Near must stay unseen; enabling it then has to bring it back at the
  // new place, not the old one.
  near->transform().SetPosition(Vector3(0, 0, 3));
  ASSERT_TRUE(Physics::Raycast(Vector3(0), kForward, 10, hit, kAllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, far);
  near->SetEnabled(true);
  ASSERT_TRUE(Physics::Raycast(Vector3(0), kForward, 10, hit, kAllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, near);

  // Depth 3 around z = 3 brings the face to 1.5. The scale of 0.5 below halves that depth to 1.5,
  // and the face goes back to 2.25.
  near->SetSize(Vector3(3));  // a bigger box: its face comes nearer
  ASSERT_TRUE(Physics::Raycast(Vector3(0), kForward, 10, hit, kAllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  near->transform().SetLocalScale(Vector3(1, 1, 0.5f));  // and the object's scale counts
  ASSERT_TRUE(Physics::Raycast(Vector3(0), kForward, 10, hit, kAllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_NEAR(hit.distance, 2.25f, 1e-3f);
}

// Boxes lie straight ahead within 10, so a ray that finds nothing here does so because of its bad
// argument: a zero direction, a negative distance or a NaN origin.
TEST_F(QueryTest, UnusableQueriesFindNothing) {
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0), 10, hit));
  EXPECT_FALSE(Physics::Raycast(Vector3(0), kForward, -1, hit));
  EXPECT_FALSE(Physics::Raycast(Vector3(NAN), kForward, 10, hit));
  EXPECT_FALSE(Physics::SphereCast(Vector3(0), -1, kForward, 10, hit));
  EXPECT_TRUE(Physics::OverlapSphere(Vector3(0), 0).empty());
  EXPECT_TRUE(Physics::RaycastAll(Vector3(0), Vector3(NAN), 10).empty());
}

// Bad values from data or game code are refused with a message naming the object.
TEST_F(PhysicsTest, BadValuesAreRefusedWithAMessage) {
  RigidBody* ball = MakeBall(Vector3(0, 5, 0), 0.11f, 0.4f, "Ball");
  SphereCollider* sphere = ball->GetComponent<SphereCollider>();
  // A refused setter keeps the value from before, here the 0.4 from MakeBall, rather than clamping
  // the new one.
  ball->SetMass(-1);
  EXPECT_EQ(ball->mass(), 0.4f);
  ball->SetVelocity(Vector3(NAN, 0, 0));
  EXPECT_EQ(ball->velocity(), Vector3(0));
  ball->AddForce(Vector3(INFINITY, 0, 0), ForceMode::Impulse);
  sphere->SetRadius(-2);
  EXPECT_EQ(sphere->radius(), 0.11f);
  Physics::IgnoreLayerCollision(40, 1);
  ball->Object().SetLayer(77);
  SceneObject* flat = CreateObject("Flat");
  flat->AddComponent<BoxCollider>()->SetSize(Vector3(1, 0, 1));
  // A plane below a moving body cannot follow it, so it is kept static and a warning says so. It
  // lies at height 2, under the falling ball.
  SceneObject* carried = CreateObject("Carried", &ball->transform());
  carried->transform().SetLocalPosition(Vector3(0, -3, 0));
  carried->AddComponent<PlaneCollider>();
  // The history is read only after these steps, so a message may come from the call itself or from
  // a later step.
  Step(10);
  EXPECT_TRUE(Console::HistoryContains("Ball: mass -1", LogType::Warning));
  EXPECT_TRUE(Console::HistoryContains("Ball: velocity is not finite", LogType::Warning));
  EXPECT_TRUE(Console::HistoryContains("Ball: force is not finite", LogType::Warning));
  EXPECT_TRUE(Console::HistoryContains("Collider on Ball: radius -2", LogType::Warning));
  EXPECT_TRUE(Console::HistoryContains("layer 40 is outside 0..31", LogType::Error));
  EXPECT_TRUE(Console::HistoryContains("Layer 77 of Ball is outside 0..31", LogType::Warning));
  EXPECT_TRUE(Console::HistoryContains("Collider on Flat is too small", LogType::Warning));
  EXPECT_TRUE(Console::HistoryContains("PlaneCollider on Carried stays static", LogType::Warning));
  EXPECT_LT(ball->position().y, 5.0f);  // and the ball still falls
  // Shows that neither the NaN velocity nor the infinite force reached the pose.
  EXPECT_TRUE(std::isfinite(ball->position().x));
}
