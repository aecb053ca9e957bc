// The two stand-alone shooting tools: aim-and-launch at the pointer, and drag-to-shoot a body.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/match/DragAndShoot.h"
#include "game/match/PredictionManager.h"
#include "support/EngineFixture.h"

using engine::Vector2;
using engine::Vector3;

namespace netkick::testing {
namespace {

// Uses the two functions as inverses: the velocity is worked out for a flight time, and PointAt
// must then end on the target. In the second row v.y is 3 / 0.8 + 9.81 * 0.8 / 2, about 7.67, and
// there is no horizontal distance that could give a direction.
TEST(PredictionMath, TheLaunchVelocityReachesTheTargetInTheFlightTime) {
  struct Case {
    Vector3 from, to;
    float time;
  } cases[] = {
      {{0, 1, -6}, {2, 0, 4}, 1.2f},
      {{0, 0, 0}, {0, 3, 0}, 0.8f},  // straight up
      {{1, 2, 3}, {-4, 2, 8}, 2.0f},
  };
  for (const Case& c : cases) {
    Vector3 v = PredictionManager::CalculateVelocity(c.from, c.to, c.time, -9.81f);
    Vector3 end = PredictionManager::PointAt(c.from, v, c.time, -9.81f);
    EXPECT_NEAR(glm::distance(end, c.to), 0, 1e-4f);
  }
}

class AimToolTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The screen size is set before any projection, since ScreenOf turns world points into pixels
    // of this screen.
    engine::Screen::Set(1080, 1920);
    engine::SceneObject* cam = engine::CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(Vector3(0, 6, -14));
    cam->transform().LookAt(Vector3(0, 0, 0));
    camera = cam->AddComponent<engine::Camera>();
    finger = engine::ScriptedInput::Install();
  }
  void TearDown() override {
    finger.reset();
    EngineTest::TearDown();
  }
  Vector2 ScreenOf(Vector3 world) const { return Vector2(camera->WorldToScreenPoint(world)); }

  engine::Camera* camera = nullptr;
  std::shared_ptr<engine::ScriptedInput> finger;
};

TEST_F(AimToolTest, PredictionManagerAimsAtThePointerAndLaunchesOnAPress) {
  constexpr int kAimLayer = 10;
  engine::SceneObject* ground = engine::CreateObject("AimGround");
  ground->SetLayer(kAimLayer);
  // The box is 1 high, so with its centre at -0.5 its top lies at y = 0, where the aimed spot is.
  ground->transform().SetPosition(Vector3(0, -0.5f, 0));
  ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(40, 1, 40));
  // The tool gets the resource by this path, while the object itself is named "Projectile", the
  // name Find looks for after the press.
  engine::Resources::Register("Test/Projectile", [](engine::Transform* parent) {
    engine::SceneObject* o = engine::CreateObject("Projectile", parent);
    o->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    o->AddComponent<engine::RigidBody>();
    return o;
  });
  engine::SceneObject* tool = engine::CreateObject("Aim");
  auto* aim = tool->AddComponent<PredictionManager>();
  aim->projectile = "Test/Projectile";
  aim->cursor = engine::CreateObject("Cursor");
  aim->shootPoint = engine::CreateObject("ShootPoint");
  aim->shootPoint->transform().SetPosition(Vector3(0, 1, -6));
  // A mask with the ground's layer bit, not the layer number.
  aim->layer = engine::LayerBit(kAimLayer);
  aim->lineVisual = engine::CreateObject("AimLine")->AddComponent<engine::LineRenderer>();

  const Vector3 spot(1, 0, 3);
  finger->MouseMove(ScreenOf(spot));
  Step(2);
  // The cursor floats 0.1 above the point that was hit.
  EXPECT_NEAR(glm::distance(aim->cursor->transform().position(), spot + Vector3(0, 0.1f, 0)), 0, 0.02f);
  // A line of lineSegment pieces has one point more than pieces, so index lineSegment is its last
  // point, and that is the cursor itself.
  ASSERT_EQ(aim->lineVisual->positionCount(), aim->lineSegment + 1);
  EXPECT_EQ(aim->lineVisual->GetPosition(0), Vector3(0, 1, -6));
  EXPECT_EQ(aim->lineVisual->GetPosition(aim->lineSegment), aim->cursor->transform().position());

  finger->MouseDown(ScreenOf(spot));
  Step(1);
  engine::SceneObject* shot = engine::Engine::Current().Find("Projectile");
  ASSERT_NE(shot, nullptr);
  // Worked out from the shoot point to the spot with the tool's own flight time, so the test does
  // not depend on the value of flightTime.
  const Vector3 v = PredictionManager::CalculateVelocity(Vector3(0, 1, -6), spot, aim->flightTime, engine::Physics::gravity().y);
  EXPECT_NEAR(glm::distance(shot->GetComponent<engine::RigidBody>()->velocity(), v), 0, 0.05f);
}

TEST_F(AimToolTest, DragAndShootPushesOnceUntilReset) {
  engine::SceneObject* o = engine::CreateObject("Kickable");
  // Starts 1 above the rest position, so that the reset at the end has a visible distance to
  // cover.
  o->transform().SetPosition(DragAndShoot::kRestPosition + Vector3(0, 1, 0));
  o->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
  auto* body = o->AddComponent<engine::RigidBody>();
  // Without gravity the velocity changes only through the push, which lets the checks compare it
  // directly even several steps later.
  body->SetUseGravity(false);
  auto* toy = o->AddComponent<DragAndShoot>();
  Step();
  const Vector2 at = ScreenOf(o->transform().position());
  finger->MouseDown(at);
  finger->MouseUp(at + Vector2(20, 100), 0, 3 / 60.0f);
  // The drag lasts 3 frames; the others leave time for the release and the physics step that
  // applies the force.
  Step(6);
  EXPECT_TRUE(toy->isShoot);
  const Vector3 f = toy->ForceFor(at, at + Vector2(20, 100));
  // Both parts of the drag are doubled, and the upward part also drives the body forward: (20,
  // 100) gives (40, 200, 200).
  EXPECT_EQ(f, Vector3(40, 200, 200));
  // The force acts for a single fixed step, so the speed gained is f / mass * fixedDeltaTime.
  EXPECT_NEAR(glm::distance(body->velocity(), f / body->mass() * engine::Time::fixedDeltaTime()), 0, 1e-3f);

  // A second drag before the reset pushes nothing more.
  const Vector3 moving = body->velocity();
  // The body has moved since the first drag, so its screen position is taken again; a drag that
  // missed it would prove nothing.
  finger->MouseDown(ScreenOf(o->transform().position()));
  finger->MouseUp(ScreenOf(o->transform().position()) + Vector2(0, 100), 0, 3 / 60.0f);
  Step(6);
  EXPECT_NEAR(glm::distance(body->velocity(), moving), 0, 1e-3f);

  // The reset clears the flag, stops the body and puts it back at the rest position.
  finger->KeyPress(engine::KeyCode::Escape);
  Step(3);
  EXPECT_FALSE(toy->isShoot);
  EXPECT_EQ(body->velocity(), Vector3(0));
  EXPECT_NEAR(glm::distance(o->transform().position(), DragAndShoot::kRestPosition), 0, 1e-3f);
}

}  // namespace
}  // namespace netkick::testing
