#include <gtest/gtest.h>

#include <vector>

#include "PhysicsKit.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::EngineTest;
using netkick::testing::MakeBall;
using netkick::testing::MakeBox;
using netkick::testing::MakeCourt;

namespace {
constexpr float kDt = 1.0f / 60.0f;
constexpr float kG = 9.81f;

// Apart from each other, so that bodies of several cases never meet.
RigidBody* FloatingBody(float x = 0) {
  RigidBody* b = MakeBall(Vector3(x, 5, 0), 0.5f, 2.0f);
  b->SetUseGravity(false);
  b->SetAngularDrag(0);
  return b;
}
}  // namespace

TEST_F(EngineTest, DefaultGravityAndOneStepPerFixedStep) {
  EXPECT_EQ(Physics::gravity(), Vector3(0, -kG, 0));
  MakeBall(Vector3(0, 10, 0));
  Step(30);
  Step(1, 0.5f);  // a stall is capped to a quarter second: 15 steps
  EXPECT_EQ(PhysicsWorld::Get()->stepCount(), 45u);
}

// Semi-implicit Euler: velocity is exact, position lags the parabola by g * dt * t / 2.
TEST_F(EngineTest, FreeFallAndThrowFollowTheParabolaWithTheEulerOffset) {
  struct Case {
    Vector3 v0;
  };
  for (Case c : {Case{Vector3(0)}, Case{Vector3(3, 5, -2)}}) {
    SCOPED_TRACE(c.v0.y);
    RigidBody* ball = MakeBall(Vector3(0, 10, 0));
    ball->SetVelocity(c.v0);
    Step(60);
    const float t = 1.0f;
    Vector3 analytic = Vector3(0, 10, 0) + c.v0 * t + Vector3(0, -kG, 0) * (0.5f * t * t);
    float eulerOffset = kG * kDt * t / 2;  // about 8 cm
    EXPECT_NEAR(ball->velocity().y, c.v0.y - kG * t, 1e-3f);
    EXPECT_NEAR(ball->velocity().x, c.v0.x, 1e-5f);
    EXPECT_NEAR(ball->position().x, analytic.x, 1e-4f);
    EXPECT_NEAR(ball->position().z, analytic.z, 1e-4f);
    EXPECT_NEAR(ball->position().y, analytic.y - eulerOffset, 1e-3f);
    EXPECT_EQ(ball->transform().position(), ball->position());  // not interpolated: Transform is the pose
    Destroy(&ball->Object());
    Step();
  }
}

TEST_F(EngineTest, ForceModesChangeVelocityByTheirRule) {
  struct Case {
    ForceMode mode;
    float linear;   // velocity change from (10, 0, 0) on a 2 kg body in one step
    float angular;  // spin change from torque (0, 1, 0) on a 2 kg ball of radius 0.5 (I = 0.2)
  };
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2 * kDt, 1.0f / 0.2f * kDt},
      {ForceMode::Acceleration, 10.0f * kDt, 1.0f * kDt},
      {ForceMode::Impulse, 10.0f / 2, 1.0f / 0.2f},
      {ForceMode::VelocityChange, 10.0f, 1.0f},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    RigidBody* b = FloatingBody(x += 10);
    b->AddForce(Vector3(10, 0, 0), c.mode);
    b->AddTorque(Vector3(0, 1, 0), c.mode);
    Step();
    EXPECT_NEAR(b->velocity().x, c.linear, 1e-4f);
    EXPECT_NEAR(b->angularVelocity().y, c.angular, 1e-3f);
    Step();  // a force lasts one step
    EXPECT_NEAR(b->velocity().x, c.linear, 1e-4f);
    EXPECT_NEAR(b->angularVelocity().y, c.angular, 1e-3f);
    Destroy(&b->Object());
  }
}

TEST_F(EngineTest, DragGravityAndConstraintsShapeTheMotion) {
  RigidBody* dragged = FloatingBody();
  dragged->SetDrag(2.0f);
  dragged->SetVelocity(Vector3(10, 0, 0));
  RigidBody* light = MakeBall(Vector3(3, 5, 0));
  RigidBody* frozen = FloatingBody(-3);
  frozen->SetConstraints(RigidBodyConstraints::FreezeRotation | RigidBodyConstraints::FreezePositionY);
  frozen->AddTorque(Vector3(0, 5, 0), ForceMode::Impulse);
  frozen->AddForce(Vector3(1, 1, 0), ForceMode::VelocityChange);
  Physics::SetGravity(Vector3(0, -2, 0));
  Step();
  EXPECT_NEAR(dragged->velocity().x, 10.0f / (1 + 2.0f * kDt), 1e-3f);
  EXPECT_NEAR(light->velocity().y, -2 * kDt, 1e-5f);
  EXPECT_EQ(frozen->angularVelocity(), Vector3(0));
  EXPECT_NEAR(frozen->velocity().x, 1, 1e-5f);
  EXPECT_EQ(frozen->velocity().y, 0);
  light->SetUseGravity(false);
  Vector3 before = light->velocity();
  Step();
  EXPECT_EQ(light->velocity(), before);
}

TEST_F(EngineTest, ContinuousCollisionStopsAFastBallAtAThinNet) {
  MakeBox(Vector3(0, 1, 0), Vector3(6, 2, 0.02f), "Net");
  for (bool continuous : {false, true}) {
    SCOPED_TRACE(continuous);
    RigidBody* ball = MakeBall(Vector3(0, 1, -1));
    ball->SetUseGravity(false);
    ball->SetContinuousCollision(continuous);
    ball->SetVelocity(Vector3(0, 0, 25));  // 0.42 per step: more than the ball and the net together
    float furthest = -1;
    for (int i = 0; i < 20; ++i) {
      Step();
      furthest = std::max(furthest, ball->position().z);
    }
    if (continuous) {
      EXPECT_LT(furthest, 0.0f);
      EXPECT_NEAR(ball->position().z, -0.12f, 0.02f);  // stopped against the net, neither bounciness
      EXPECT_LE(ball->velocity().z, 0.0f);
    } else {
      EXPECT_GT(furthest, 1.0f);  // without the sweep it passes straight through
    }
    Destroy(&ball->Object());
    Step();
  }
}

TEST_F(EngineTest, KinematicBodyFollowsItsTransformAndPushesWhatItMeets) {
  SceneObject* paddle = CreateObject("Paddle");
  paddle->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f, 1, 1));
  auto* kinematic = paddle->AddComponent<RigidBody>();
  kinematic->SetKinematic(true);
  RigidBody* ball = MakeBall(Vector3(1, 0, 0), 0.2f);
  ball->SetUseGravity(false);
  for (int i = 0; i < 30; ++i) {
    paddle->transform().SetPosition(Vector3(3.0f * (i + 1) * kDt, 0, 0));
    Step();
  }
  EXPECT_NEAR(kinematic->position().x, 1.5f, 1e-5f);
  EXPECT_EQ(kinematic->velocity().y, 0);
  EXPECT_GT(ball->velocity().x, 2.5f);  // struck at 3 u/s
  EXPECT_GT(ball->position().x, kinematic->position().x + 0.25f);

  // MovePosition travels during the next step and leaves the Transform there.
  kinematic->MovePosition(Vector3(-2, 0, 0));
  Step();
  EXPECT_EQ(paddle->transform().position(), Vector3(-2, 0, 0));
  EXPECT_NEAR(kinematic->velocity().x, -3.5f / kDt, 1.0f);

  // Back to dynamic at run time: it falls from where it was.
  kinematic->SetKinematic(false);
  kinematic->SetVelocity(Vector3(0));
  Step(10);
  EXPECT_LT(kinematic->position().y, -0.05f);
}

TEST_F(EngineTest, InterpolatedTransformSitsBetweenTheLastTwoSteps) {
  RigidBody* smooth = MakeBall(Vector3(0, 5, 0));
  smooth->SetInterpolation(true);
  smooth->SetUseGravity(false);
  smooth->SetVelocity(Vector3(6, 0, 0));  // 0.1 per step
  Step();
  EXPECT_NEAR(smooth->position().x, 0.1f, 1e-5f);
  EXPECT_NEAR(smooth->transform().position().x, 0.0f, 1e-5f);
  Step(1, kDt / 2);  // no step this frame: half way
  EXPECT_NEAR(smooth->position().x, 0.1f, 1e-5f);
  EXPECT_NEAR(smooth->transform().position().x, 0.05f, 1e-4f);
  Step(1, kDt / 4);
  EXPECT_NEAR(smooth->transform().position().x, 0.075f, 1e-4f);

  // Game code placing an interpolated body wins over the interpolation.
  smooth->transform().SetPosition(Vector3(4, 5, 0));
  Step(1, kDt / 8);
  EXPECT_EQ(smooth->transform().position(), Vector3(4, 5, 0));
  Step(1, kDt / 8);  // the step takes the new place
  EXPECT_NEAR(smooth->position().x, 4.1f, 1e-4f);
}

TEST_F(EngineTest, SleepingBodiesStayPutUntilWoken) {
  RigidBody* ball = MakeBall(Vector3(0, 5, 0));
  ball->SetVelocity(Vector3(1, 0, 0));
  ball->Sleep();
  Step(10);
  EXPECT_TRUE(ball->IsSleeping());
  EXPECT_EQ(ball->position(), Vector3(0, 5, 0));
  ball->WakeUp();
  Step(10);
  EXPECT_FALSE(ball->IsSleeping());
  EXPECT_LT(ball->position().y, 5.0f);
}

TEST_F(EngineTest, DisabledBodyLeavesItsCollidersStaticAndKeepsItsVelocity) {
  RigidBody* ball = MakeBall(Vector3(0, 5, 0));
  ball->SetVelocity(Vector3(2, 0, 0));
  ball->SetEnabled(false);
  Step(10);
  EXPECT_EQ(ball->transform().position(), Vector3(0, 5, 0));
  EXPECT_EQ(ball->velocity(), Vector3(2, 0, 0));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), 10, hit));
  EXPECT_EQ(hit.body, nullptr);
  ball->SetEnabled(true);
  Step();
  EXPECT_NEAR(ball->position().x, 2 * kDt, 1e-5f);
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), 10, hit));
  EXPECT_EQ(hit.body, ball);
}

TEST_F(EngineTest, ColliderMovedUnderABodyMovesWithIt) {
  BoxCollider* box = MakeBox(Vector3(0, 5, 1), Vector3(0.2f));
  RigidBody* ball = MakeBall(Vector3(0, 5, 0));
  box->transform().SetParent(&ball->transform());
  Step(30);
  EXPECT_EQ(box->attachedRigidbody(), ball);
  EXPECT_NEAR(box->transform().position().y, ball->position().y, 1e-4f);
  EXPECT_LT(ball->position().y, 4.0f);
}

namespace {
std::vector<Vector3> Rally() {
  Engine engine;
  MakeCourt(0.7f);
  MakeBox(Vector3(0, 1, 0), Vector3(7.5f, 2, 0.02f), "Net");
  RigidBody* ball = MakeBall(Vector3(0.3f, 1.2f, -6));
  ball->SetVelocity(Vector3(0.5f, 6, 9));
  ball->SetAngularVelocity(Vector3(3, 1, 0));
  std::vector<Vector3> path;
  for (int i = 0; i < 240; ++i) {
    engine.Step(1.0f / 60);
    path.push_back(ball->position());
  }
  return path;
}
}  // namespace

TEST_F(EngineTest, SameInputsGiveTheSameTrajectory) {
  std::vector<Vector3> first = Rally();
  std::vector<Vector3> second = Rally();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "step " << i;
}

// A fast ball is swept (continuous collision); the landing must not depend on where within a
// step it meets the court: it leaves with the court's bounce and rolls by the 5/7 rule.
TEST_F(EngineTest, SweptBallLandsTheSameWhereverTheStepMeetsTheCourt) {
  MakeCourt(0.7f);  // combined with the ball's 0: bounciness 0.35
  float x = 0;
  for (float height : {0.50f, 0.53f, 0.56f, 0.59f}) {
    SCOPED_TRACE(height);
    RigidBody* ball = MakeBall(Vector3(x += 3, height, 0));
    ball->SetVelocity(Vector3(0, -7.3f, 9));
    float impact = 0;
    for (int i = 0; i < 6 && ball->velocity().y < 0; ++i) {
      impact = -ball->velocity().y + kG * kDt;
      Step();
    }
    EXPECT_NEAR(ball->velocity().y, 0.35f * impact, 0.05f);
    EXPECT_NEAR(ball->velocity().z, 9.0f * 5 / 7, 0.05f);
    EXPECT_NEAR(ball->angularVelocity().x * 0.11f, ball->velocity().z, 0.05f);  // rolling, not sliding
    Destroy(&ball->Object());
  }
}
