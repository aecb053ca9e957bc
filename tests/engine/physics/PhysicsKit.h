/*
 * Builds scene objects for the physics tests and records what happens to them. The factory
 * functions create an object, place it or leave it at its default position, attach a collider and
 * return the component a test goes on to use; the object is reached from there through Object().
 * Probes attached through the fixture append their callbacks to one shared log, so a test can
 * check order as well as number.
 */
#pragma once
// Small scenes for the physics tests: balls, boxes, a court, and a probe that records the
// contact and trigger callbacks its object receives.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace netkick::testing {

// Gravity is left at its default, so the ball falls from the first step unless the test turns it
// off.
inline engine::RigidBody* MakeBall(engine::Vector3 at, float radius = 0.11f, float mass = 0.4f,
                                   const std::string& name = "Ball") {
  engine::SceneObject* o = engine::CreateObject(name);
  o->transform().SetPosition(at);
  o->AddComponent<engine::SphereCollider>()->SetRadius(radius);
  auto* body = o->AddComponent<engine::RigidBody>();
  body->SetMass(mass);
  return body;
}

// No RigidBody is added, so the box is static and query hits on it carry a null body. The size is
// the full edge length: size 1 at z = 3 puts the near face at 2.5.
inline engine::BoxCollider* MakeBox(engine::Vector3 at, engine::Vector3 size, const std::string& name = "Box") {
  engine::SceneObject* o = engine::CreateObject(name);
  o->transform().SetPosition(at);
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  return box;
}

// The bounciness is only the court's share of a contact: 0.7 against a ball's 0 gives 0.35.
inline engine::PlaneCollider* MakeCourt(float bounciness = 0.0f) {
  engine::SceneObject* o = engine::CreateObject("Court");
  o->SetTag("Court");
  auto* plane = o->AddComponent<engine::PlaneCollider>();
  engine::PhysicMaterial m;
  m.bounciness = bounciness;
  plane->SetMaterial(m);
  return plane;
}

// One line per callback: "<probe>.<Callback>:<other object>".
class ContactProbe : public engine::Component {
 public:
  // The log is borrowed and must outlive the probe.
  explicit ContactProbe(std::vector<std::string>* log, std::string id) : log_(log), id_(std::move(id)) {}
  void OnCollisionEnter(const engine::Collision& c) override {
    Note("CollisionEnter", c);
    // Holds the latest enter only; stays and exits leave it alone.
    last = c;
  }
  void OnCollisionStay(const engine::Collision& c) override { Note("CollisionStay", c); }
  void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", c); }
  void OnTriggerEnter(engine::Collider& o) override { Add("TriggerEnter", o.Object().name()); }
  void OnTriggerStay(engine::Collider& o) override { Add("TriggerStay", o.Object().name()); }
  void OnTriggerExit(engine::Collider& o) override { Add("TriggerExit", o.Object().name()); }
  bool WantsUpdate() const override { return false; }

  // Counts by prefix, whatever the other object was. The closing colon keeps a callback name from
  // matching a longer one.
  int Count(const std::string& callback) const {
    int n = 0;
    for (const auto& l : *log_)
      if (l.rfind(id_ + "." + callback + ":", 0) == 0) ++n;
    return n;
  }
  engine::Collision last;

 private:
  void Note(const char* what, const engine::Collision& c) { Add(what, c.object ? c.object->name() : "?"); }
  void Add(const char* what, const std::string& other) { log_->push_back(id_ + "." + what + ":" + other); }
  std::vector<std::string>* log_;
  std::string id_;
};

// The log outlives the engine, which still delivers exits while it tears the scene down.
class PhysicsTest : public EngineTest {
 protected:
  ContactProbe* Probe(engine::Component* on, const std::string& id) {
    return on->Object().AddComponent<ContactProbe>(&log, id);
  }
  // Matches whole lines, other object included, unlike the probe's own Count.
  int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
  std::vector<std::string> log;
};

}  // namespace netkick::testing
