/*
 * Checks which collision and trigger callbacks the physics sends, to whom, and in what order, as
 * bodies land, rest, pass through zones or vanish while touching. Probes attached to a collider or
 * body write entries such as "ball.CollisionEnter:Court" to a log the fixture shares among them,
 * and Count reads that log back after some steps. Reactor does the opposite: it changes the scene
 * from inside a callback. A probe hears nothing from before it was added, so whether it is
 * attached before or after the landing decides what a test can expect.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsKit.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;
using netkick::testing::ContactProbe;
using netkick::testing::MakeBall;
using netkick::testing::MakeBox;
using netkick::testing::MakeCourt;
using netkick::testing::PhysicsTest;

namespace {

// Runs an action from the first callback it receives.
class Reactor : public Component {
 public:
  std::function<void()> action;
  void OnCollisionEnter(const Collision&) override { Fire(); }
  void OnTriggerEnter(Collider&) override { Fire(); }
  bool WantsUpdate() const override { return false; }

 private:
  void Fire() {
    // The member is emptied before the call, so a second callback, even one set off by the action
    // itself, does not run it again; the local keeps the function alive while it runs.
    if (auto a = std::exchange(action, nullptr)) a();
  }
};

class ContactTest : public PhysicsTest {
 protected:
  // A ball resting on the court after a short drop.
  RigidBody* RestingBall() {
    RigidBody* ball = MakeBall(Vector3(0, 0.3f, 0));
    // One second is enough to land and settle. A probe added to the ball afterwards does not see
    // the landing.
    Step(60);
    return ball;
  }
};

}  // namespace

TEST_F(ContactTest, EnterOnceStayWhileTouchingExitOnceOnBothSides) {
  ContactProbe* court = Probe(MakeCourt(), "court");
  RigidBody* ball = MakeBall(Vector3(0, 2, 0));
  ContactProbe* probe = Probe(ball, "ball");
  ball->SetVelocity(Vector3(1, 0, 0));
  Step(180);  // falls, lands, rolls: one contact all along
  EXPECT_EQ(Count("ball.CollisionEnter:Court"), 1);
  EXPECT_EQ(Count("court.CollisionEnter:Ball"), 1);
  // Out of 180 steps, more than 100 stays leaves fewer than 80 for the fall.
  EXPECT_GT(probe->Count("CollisionStay"), 100);
  EXPECT_EQ(probe->Count("CollisionStay"), court->Count("CollisionStay"));
  EXPECT_EQ(probe->Count("CollisionExit") + court->Count("CollisionExit"), 0);

  // What each side was told about the other at the landing.
  const Collision& hit = probe->last;
  EXPECT_EQ(hit.object->name(), "Court");
  // The court is a collider without a rigid body, so the body is null and the object has to be
  // read instead.
  EXPECT_EQ(hit.body, nullptr);
  ASSERT_GE(hit.contactCount(), 1);
  EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-4f);  // towards the ball
  EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.02f);
  EXPECT_GT(hit.relativeVelocity.y, 5.0f);  // the court rising at the ball
  EXPECT_GT(hit.impulse.y, 0.0f);
  // The court's report mirrors the ball's: it names the ball's body, and its normal and impulse
  // point the opposite way.
  EXPECT_EQ(court->last.body, ball);
  EXPECT_NEAR(court->last.contacts[0].normal.y, -1.0f, 1e-4f);
  EXPECT_LT(court->last.impulse.y, 0.0f);

  // Lifted clear of the court by hand, which must end the contact just as a bounce would.
  ball->transform().SetPosition(Vector3(0, 3, 0));
  Step(2);
  EXPECT_EQ(Count("ball.CollisionExit:Court"), 1);
  EXPECT_EQ(Count("court.CollisionExit:Ball"), 1);
}

TEST_F(ContactTest, CallbacksReachTheColliderObjectAndTheBodyObject) {
  SceneObject* player = CreateObject("Player");
  auto* body = player->AddComponent<RigidBody>();
  body->SetKinematic(true);
  // The head has a collider but no body of its own; it belongs to the body on its parent, so a hit
  // on it is reported to both objects.
  SceneObject* head = CreateObject("Head", &player->transform());
  head->transform().SetLocalPosition(Vector3(0, 1.7f, 0));
  auto* headCollider = head->AddComponent<SphereCollider>();
  headCollider->SetRadius(0.15f);
  Probe(headCollider, "head");
  Probe(body, "player");
  RigidBody* ball = MakeBall(Vector3(0, 3, 0));
  ContactProbe* probe = Probe(ball, "ball");
  Step(60);
  EXPECT_EQ(Count("head.CollisionEnter:Ball"), 1);
  EXPECT_EQ(Count("player.CollisionEnter:Ball"), 1);
  EXPECT_EQ(Count("ball.CollisionEnter:Head"), 1);
  // The report keeps the two apart: the collider is the part that was hit, while the body and
  // transform() are those of the player that owns it.
  EXPECT_EQ(probe->last.collider, headCollider);
  EXPECT_EQ(probe->last.body, body);
  EXPECT_EQ(&probe->last.transform(), &player->transform());
}

TEST_F(ContactTest, TriggersReportEnterStayExitAndDoNotDeflect) {
  BoxCollider* zone = MakeBox(Vector3(0, 1, 3), Vector3(2, 2, 1), "Zone");
  zone->SetTrigger(true);
  ContactProbe* zoneProbe = Probe(zone, "zone");
  RigidBody* ball = MakeBall(Vector3(0, 1, 0));
  ContactProbe* ballProbe = Probe(ball, "ball");
  // Without gravity the ball flies level and its velocity can be compared exactly at the end. At 6
  // units a second it covers 9 units in 90 steps, through the zone at z = 3 and out the other
  // side.
  ball->SetUseGravity(false);
  ball->SetVelocity(Vector3(0, 0, 6));
  Step(90);
  EXPECT_EQ(Count("zone.TriggerEnter:Ball"), 1);
  EXPECT_EQ(Count("ball.TriggerEnter:Zone"), 1);
  EXPECT_GT(zoneProbe->Count("TriggerStay"), 5);
  EXPECT_EQ(Count("zone.TriggerExit:Ball"), 1);
  EXPECT_EQ(Count("ball.TriggerExit:Zone"), 1);
  EXPECT_EQ(ballProbe->Count("CollisionEnter"), 0);
  EXPECT_EQ(ball->velocity(), Vector3(0, 0, 6));
}

TEST_F(ContactTest, TriggerOnAKinematicBodyMeetsStaticColliders) {
  MakeBox(Vector3(0, 0, 5), Vector3(1), "Post");
  SceneObject* runner = CreateObject("Runner");
  runner->AddComponent<RigidBody>()->SetKinematic(true);
  auto* sensor = runner->AddComponent<CapsuleCollider>();
  sensor->SetTrigger(true);
  Probe(sensor, "runner");
  for (int i = 0; i < 60; ++i) {
    // Moves 10/60, about 0.17 units, a step, far less than the post's width, so the sensor cannot
    // jump over it between two steps.
    runner->transform().SetPosition(Vector3(0, 0, 10.0f * i / 60));
    Step();
  }
  EXPECT_EQ(Count("runner.TriggerEnter:Post"), 1);
  EXPECT_EQ(Count("runner.TriggerExit:Post"), 1);
}

// The first side to hear of the landing is the court (registered first).
TEST_F(ContactTest, AComponentDestroyedOrDisabledByAnEarlierCallbackHearsNothingMore) {
  struct Case {
    const char* name;
    std::function<void(ContactProbe*)> act;
  };
  const Case cases[] = {
      {"destroy component", [](ContactProbe* p) { Destroy(p); }},
      {"disable component", [](ContactProbe* p) { p->SetEnabled(false); }},
      {"destroy object", [](ContactProbe* p) { Destroy(&p->Object()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    PlaneCollider* court = MakeCourt();
    RigidBody* ball = MakeBall(Vector3(0, 0.5f, 0));
    // One case destroys the ball's object, after which the raw pointer may not be used; the Ref
    // turns false and the clean-up skips it.
    Ref<RigidBody> ballRef(ball);
    ContactProbe* victim = Probe(ball, "victim");
    // Runs when the court is told of the landing, before the ball's side has its turn, so the
    // victim is already gone or disabled when its own call would come.
    court->Object().AddComponent<Reactor>()->action = [&] { c.act(victim); };
    Step(40);
    EXPECT_EQ(Count("victim.CollisionEnter:Court"), 0);
    EXPECT_EQ(Count("victim.CollisionStay:Court"), 0);
    // Clears the scene for the next case, which builds its own court and ball.
    Destroy(&court->Object());
    if (ballRef) Destroy(&ballRef->Object());
    Step();
  }
}

TEST_F(ContactTest, AColliderThatLeavesWhileTouchingGivesTheSurvivorAnExit) {
  struct Case {
    const char* name;
    std::function<void(RigidBody*)> leave;
    int ballExits;  // the ball's own probe still hears it when only the collider goes
  };
  const Case cases[] = {
      {"object destroyed", [](RigidBody* b) { Destroy(&b->Object()); }, 0},
      {"object deactivated", [](RigidBody* b) { b->Object().SetActive(false); }, 0},
      {"collider disabled", [](RigidBody* b) { b->GetComponent<SphereCollider>()->SetEnabled(false); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    PlaneCollider* court = MakeCourt();
    RigidBody* ball = RestingBall();
    Ref<RigidBody> ballRef(ball);
    Probe(court, "court");
    Probe(ball, "ball");
    // The probes were added after the landing, so a single step gives exactly one stay and proves
    // that the contact is live before the ball leaves.
    Step();
    ASSERT_EQ(Count("court.CollisionStay:Ball"), 1);
    c.leave(ball);
    Step();  // a destroyed object goes at the end of this frame, after its last stay
    EXPECT_EQ(Count("court.CollisionExit:Ball"), 1);
    EXPECT_EQ(Count("ball.CollisionExit:Court"), c.ballExits);
    // The count is taken after the exit; five more steps must add neither a stay nor a second
    // exit.
    int stays = Count("court.CollisionStay:Ball");
    Step(5);
    EXPECT_EQ(Count("court.CollisionExit:Ball"), 1);
    EXPECT_EQ(Count("court.CollisionStay:Ball"), stays);
    Destroy(&court->Object());
    if (ballRef) Destroy(&ballRef->Object());
    Step();
  }
}

TEST_F(ContactTest, ACourtTurnedTriggerEndsTheContactAndBeginsATrigger) {
  PlaneCollider* court = MakeCourt();
  RigidBody* ball = RestingBall();
  Probe(ball, "ball");
  court->SetTrigger(true);
  Step();
  // The whole log is compared, so the order counts too: the solid contact ends before the trigger
  // begins, within one step.
  EXPECT_EQ(log, (std::vector<std::string>{"ball.CollisionExit:Court", "ball.TriggerEnter:Court"}));
}

TEST_F(ContactTest, ATriggerDestroyedWithTheBallInsideSendsTriggerExit) {
  BoxCollider* coin = MakeBox(Vector3(0, 1, 0), Vector3(1), "Coin");
  coin->SetTrigger(true);
  RigidBody* ball = MakeBall(Vector3(0, 1, 0));
  ball->SetUseGravity(false);
  Probe(ball, "ball");
  // The coin removes itself when the ball enters, as a pickup would. The ball still has to hear an
  // exit to match its enter.
  coin->Object().AddComponent<Reactor>()->action = [&] { Destroy(&coin->Object()); };
  Step(3);
  EXPECT_EQ(Count("ball.TriggerEnter:Coin"), 1);
  EXPECT_EQ(Count("ball.TriggerExit:Coin"), 1);
}

TEST_F(ContactTest, IgnoredLayersPassThroughAndEndTheirContacts) {
  Probe(MakeCourt(), "court");
  RigidBody* ball = RestingBall();
  ball->Object().SetLayer(8);
  Step();
  // Still one enter: moving a resting ball to another layer that collides does not restart its
  // contact.
  ASSERT_EQ(Count("court.CollisionEnter:Ball"), 1);
  Physics::IgnoreLayerCollision(8, 0);
  // Set as (8, 0) and read as (0, 8), because the rule holds for the pair in either order.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 8));
  Step(30);
  EXPECT_EQ(Count("court.CollisionExit:Ball"), 1);
  EXPECT_LT(ball->position().y, -0.5f);  // fell through

  Physics::IgnoreLayerCollision(8, 0, false);
  // A new ball is needed because the first has fallen below the court; this one should come to
  // rest with its centre one radius, 0.11, above it.
  RigidBody* second = MakeBall(Vector3(3, 0.5f, 0), 0.11f, 0.4f, "Second");
  second->Object().SetLayer(8);
  Step(40);
  EXPECT_EQ(Count("court.CollisionEnter:Second"), 1);
  EXPECT_NEAR(second->position().y, 0.11f, 0.02f);
}

TEST_F(ContactTest, BouncinessFollowsTheCombineRule) {
  // Equal rules are simply applied: (0.2 + 0.6) / 2 = 0.4. When the rules differ one of them wins:
  // Minimum over Average, Multiply over Minimum (0.5 * 0.6 = 0.3) and Maximum over Multiply.
  EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, PhysicMaterialCombine::Average, 0.6f, PhysicMaterialCombine::Average), 0.4f);
  EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, PhysicMaterialCombine::Minimum, 0.6f, PhysicMaterialCombine::Average), 0.2f);
  EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.5f, PhysicMaterialCombine::Multiply, 0.6f, PhysicMaterialCombine::Minimum), 0.3f);
  EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, PhysicMaterialCombine::Maximum, 0.6f, PhysicMaterialCombine::Multiply), 0.6f);

  struct Case {
    float ball;
    PhysicMaterialCombine rule;
    float expected;  // rebound speed over impact speed, court at 0.8
  };
  MakeCourt(0.8f);
  float x = 0;
  // With the court at 0.8, a ball of 0 gives (0.8 + 0) / 2 = 0.4 under Average and 0 under
  // Minimum.
  for (Case c : {Case{0.8f, PhysicMaterialCombine::Average, 0.8f}, Case{0.0f, PhysicMaterialCombine::Average, 0.4f},
                 Case{0.0f, PhysicMaterialCombine::Minimum, 0.0f}}) {
    SCOPED_TRACE(c.expected);
    RigidBody* ball = MakeBall(Vector3(x += 2, 0.6f, 0));
    PhysicMaterial m;
    m.bounciness = c.ball;
    m.bounceCombine = c.rule;
    ball->GetComponent<SphereCollider>()->SetMaterial(m);
    ball->SetContinuousCollision(false);
    float impact = 0;
    // Goes on until the ball first moves upward, keeping the greatest downward speed as the
    // impact. A ball that does not bounce may stay at or below zero, so the limit of 30 steps ends
    // the loop instead.
    for (int i = 0; i < 30 && ball->velocity().y <= 0; ++i) {
      impact = std::max(impact, -ball->velocity().y);
      Step();
    }
    EXPECT_NEAR(ball->velocity().y / impact, c.expected, 0.1f);
  }
}

TEST_F(ContactTest, RestingContactsDoNotFlicker) {
  struct Case {
    const char* name;
    std::function<RigidBody*(Vector3)> make;
  };
  const Case cases[] = {
      {"ball", [](Vector3 at) { return MakeBall(at, 0.2f); }},
      {"crate",
       [](Vector3 at) {
         BoxCollider* box = MakeBox(at, Vector3(0.4f), "crate");
         return box->Object().AddComponent<RigidBody>();
       }},
      {"walker",
       [](Vector3 at) {
         SceneObject* o = CreateObject("walker");
         // The capsule is taller than the other shapes, so its centre starts 0.5 higher, at 1.1,
         // to keep it from beginning inside the floor.
         o->transform().SetPosition(at + Vector3(0, 0.5f, 0));
         auto* c = o->AddComponent<CapsuleCollider>();
         c->SetRadius(0.3f);
         c->SetHeight(1.8f);
         auto* body = o->AddComponent<RigidBody>();
         body->SetFreezeRotation(true);  // stands like a character
         return body;
       }},
  };
  // Centred at -0.5 and 1 high, so its top face lies at y = 0.
  Probe(MakeBox(Vector3(0, -0.5f, 0), Vector3(20, 1, 20), "Floor"), "floor");
  float x = -6;
  std::vector<RigidBody*> bodies;
  for (const Case& c : cases) {
    // Places the bodies at x = -3, 0 and 3, far enough apart not to touch each other. Each probe
    // is added before the fall, so the one landing is counted.
    bodies.push_back(c.make(Vector3(x += 3, 0.6f, 0)));
    Probe(bodies.back(), c.name);
  }
  // Five seconds, long enough for the bodies to fall asleep, which is where a contact could
  // wrongly be dropped.
  Step(300);
  for (size_t i = 0; i < bodies.size(); ++i) {
    std::string name = cases[i].name;
    SCOPED_TRACE(name);
    EXPECT_EQ(Count(name + ".CollisionEnter:Floor"), 1);
    EXPECT_EQ(Count(name + ".CollisionExit:Floor"), 0);
    // Asleep by now, and still touching: game code that times a rest hears every step.
    EXPECT_TRUE(bodies[i]->IsSleeping());
    int stays = Count(name + ".CollisionStay:Floor");
    Step();
    EXPECT_EQ(Count(name + ".CollisionStay:Floor"), stays + 1);
  }
}

TEST_F(ContactTest, AComponentThatIgnoresACallIsPassedOverForItWhileOthersStillHearIt) {
  MakeCourt();
  RigidBody* ball = MakeBall(Vector3(0, 0.3f, 0));
  auto* enters = ball->Object().AddComponent<Reactor>();  // hears enters only
  Step(60);
  // Reactor has no OnCollisionStay of its own, so that call is marked idle for it, while the enter
  // it does override is not.
  EXPECT_TRUE(enters->idleContacts() & Component::kIdleCollisionStay);
  EXPECT_FALSE(enters->idleContacts() & Component::kIdleCollisionEnter);
  // One that listens, arriving on the same object while it rests, hears every stay.
  ContactProbe* late = Probe(ball, "late");
  Step(10);
  EXPECT_GE(late->Count("CollisionStay"), 5);
  // The probe listens to these calls, so after ten steps at rest none is marked idle, although its
  // neighbour on the same object has such marks.
  EXPECT_EQ(late->idleContacts(), 0);
}
