// One fixed physics step of a rally: a ball in flight and a dozen static shapes (court, net,
// walls, posts, a scoring zone), with contact delivery. Prints the time per step.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

class Listener : public Component {
 public:
  int contacts = 0;
  void OnCollisionEnter(const Collision&) override { ++contacts; }
  void OnCollisionStay(const Collision&) override { ++contacts; }
  bool WantsUpdate() const override { return false; }
};

void AddBox(Vector3 at, Vector3 size, bool trigger = false) {
  SceneObject* o = CreateObject("Box");
  o->transform().SetPosition(at);
  auto* box = o->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetTrigger(trigger);
}

struct Rally {
  Engine engine;
  RigidBody* ball = nullptr;
  Listener* listener = nullptr;
  int stepsSinceServe = 0;

  Rally() {
    PhysicMaterial court;
    court.bounciness = 0.6f;
    CreateObject("Court")->AddComponent<PlaneCollider>()->SetMaterial(court);  // 1
    AddBox(Vector3(0, 1, 0), Vector3(7.5f, 2, 0.02f));                          // 2 the net
    for (float x : {-4.5f, 4.5f}) AddBox(Vector3(x, 2, 0), Vector3(0.5f, 4, 18));  // 3-4 side walls
    for (float z : {-9.5f, 9.5f}) AddBox(Vector3(0, 2, z), Vector3(10, 4, 0.5f));  // 5-6 end walls
    for (float x : {-3.9f, 3.9f}) {                                             // 7-8 net posts
      SceneObject* post = CreateObject("Post");
      post->transform().SetPosition(Vector3(x, 1, 0));
      post->AddComponent<CapsuleCollider>()->SetRadius(0.05f);
    }
    for (float z : {-4.0f, 4.0f}) AddBox(Vector3(0, 0.05f, z), Vector3(7, 0.1f, 7), true);  // 9-10 halves
    AddBox(Vector3(0, 3, 0), Vector3(7.5f, 2, 0.5f), true);                                // 11 over the net
    CreateObject("Bench")->AddComponent<BoxCollider>()->SetSize(Vector3(2, 0.5f, 0.5f));   // 12
    SceneObject* b = CreateObject("Ball");
    b->AddComponent<SphereCollider>()->SetRadius(0.11f);
    ball = b->AddComponent<RigidBody>();
    ball->SetMass(0.4f);
    listener = b->AddComponent<Listener>();
    Serve();
    engine.Step(0);  // starts the components
  }
  void Serve() {
    ball->transform().SetPosition(Vector3(0.5f, 1.2f, -6));
    ball->SetVelocity(Vector3(0.8f, 7, 10));
    stepsSinceServe = 0;
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Rally rally;
  PhysicsWorld* world = PhysicsWorld::Get();
  const float dt = Time::fixedDeltaTime();
  for (auto _ : state) {
    world->FixedStep(dt);
    if (++rally.stepsSinceServe == 150) rally.Serve();  // a new rally before the ball settles
  }
  state.counters["contacts/step"] =
      benchmark::Counter(rally.listener->contacts, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep);

// The same through a whole engine frame of one fixed step (input, updates, interpolation).
void BM_FrameWithOneStep(benchmark::State& state) {
  Rally rally;
  rally.ball->SetInterpolation(true);
  for (auto _ : state) {
    rally.engine.Step(1.0f / 60);
    if (++rally.stepsSinceServe == 150) rally.Serve();
  }
}
BENCHMARK(BM_FrameWithOneStep);

}  // namespace

BENCHMARK_MAIN();
