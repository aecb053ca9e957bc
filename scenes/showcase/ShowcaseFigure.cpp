/*
 * Builds a simple person out of scaled primitives and moves it each frame. Build makes a root that
 * stands on the court and a Body child that carries the meshes. Update walks and turns the root
 * towards its targets, while the breathing and the strike lean touch only the Body. Because of
 * that split, the root's position stays a steady base for ContactPoint.
 */
#include "scenes/showcase/ShowcaseFigure.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace netkick::scenes {
namespace {

using engine::Material;
using engine::MeshRenderer;
using engine::Primitives;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Position, scale and angles are local to the parent. The mesh can be shared between parts, as
// each gets its size from its own scale.
Transform* Part(const char* name, Transform* parent, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<Material> mat,
                Vector3 pos, Vector3 scale = Vector3(1), Vector3 euler = Vector3(0)) {
  engine::SceneObject* o = engine::CreateObject(name, parent);
  o->transform().SetLocalPosition(pos);
  o->transform().SetLocalScale(scale);
  o->transform().SetLocalEulerAngles(euler);
  o->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
  return &o->transform();
}

// Less shine than the skin, 0.05 against 0.12. Each call makes a new material.
std::shared_ptr<Material> Cloth(engine::Color c) {
  auto m = Material::Lit(c);
  m->specular = 0.05f;
  return m;
}

}  // namespace

ShowcaseFigure* ShowcaseFigure::Build(const FigureLook& look) {
  engine::SceneObject* root = engine::CreateObject(look.name);
  root->transform().SetPosition(look.position);
  // Face the net: the user's side looks along +z, the far side along -z.
  root->transform().SetRotation(engine::EulerDegrees(0, look.position.z < 0 ? 0 : 180, 0));
  auto* fig = root->AddComponent<ShowcaseFigure>();
  // Update walks towards this point from the first frame, so it starts at the figure's own spot to
  // keep it standing there until a target is given.
  fig->walkTarget = look.position;

  auto skin = Material::Lit(look.skin);
  skin->specular = 0.12f;
  skin->shininess = 18;
  auto hair = Cloth(look.hair);
  auto shirt = Cloth(look.shirt);
  auto shorts = Cloth(look.shorts);

  engine::SceneObject* bodyObj = engine::CreateObject("Body", &root->transform());
  Transform* body = &bodyObj->transform();
  fig->body = body;
  // One capsule and one sphere serve most parts. A leg scales the capsule's half-height of 1 by
  // 0.47 around y = 0.47, so it reaches from the ground to 0.94.
  auto limb = Primitives::Capsule(0.5f, 2.0f, 14, 5);
  auto round = Primitives::Sphere(0.5f, 20, 12);
  // Mirrors each limb by the sign of x; the arm's 9 degree tilt takes the sign too, so both arms
  // lean symmetrically.
  for (float side : {-1.0f, 1.0f}) {
    Part("Leg", body, limb, skin, Vector3(0.11f * side, 0.47f, 0), Vector3(0.17f, 0.47f, 0.17f));
    Part("Foot", body, Primitives::Box(), skin, Vector3(0.11f * side, 0.035f, 0.06f), Vector3(0.1f, 0.07f, 0.24f));
    Part("Arm", body, limb, skin, Vector3(0.29f * side, 1.2f, 0.02f), Vector3(0.11f, 0.31f, 0.11f), Vector3(0, 0, 9 * side));
    Part("Sleeve", body, round, shirt, Vector3(0.25f * side, 1.41f, 0), Vector3(0.16f, 0.17f, 0.16f));
  }
  Part("Shorts", body, Primitives::Cylinder(0.5f, 1.0f, 18), shorts, Vector3(0, 0.85f, 0), Vector3(0.4f, 0.3f, 0.27f));
  Part("Torso", body, limb, shirt, Vector3(0, 1.2f, 0), Vector3(0.41f, 0.36f, 0.25f));
  Part("Neck", body, Primitives::Cylinder(0.5f, 1.0f, 12), skin, Vector3(0, 1.52f, 0), Vector3(0.09f, 0.12f, 0.09f));
  Part("Head", body, round, skin, Vector3(0, 1.66f, 0.005f), Vector3(0.22f, 0.25f, 0.23f));
  Part("Hair", body, round, hair, Vector3(0, 1.71f, -0.02f), Vector3(0.235f, 0.19f, 0.24f));
  return fig;
}

// A point 0.35 in front of the figure on the net side, at the height asked for: from z = -4 it
// gives -3.65, from z = 4 it gives 3.65. A z of exactly 0 counts as the far side.
Vector3 ShowcaseFigure::ContactPoint(float height) const {
  Vector3 p = transform().position();
  float towardsNet = p.z < 0 ? 1.0f : -1.0f;
  return Vector3(p.x, height, p.z + 0.35f * towardsNet);
}

// Taken once from the starting x, so figures at different x breathe out of step and walking does
// not make the rhythm jump.
void ShowcaseFigure::Start() { phase_ = transform().position().x * 1.7f; }

void ShowcaseFigure::Update() {
  float dt = engine::Time::deltaTime();
  Transform& t = transform();
  // The step is capped by the frame's time and ends on the target: at speed 3 a frame of 1/60 s
  // moves at most 0.05.
  t.SetPosition(engine::MoveTowards(t.position(), walkTarget, moveSpeed * dt));
  if (faceTarget) {
    Vector3 d = faceTarget->position() - t.position();
    // Height is dropped so the figure turns about the vertical only and does not tip towards a
    // high ball.
    d.y = 0;
    // Closer than 0.05 there is no clear direction to face, so the rotation is kept. The turn is
    // limited to 240 degrees a second, or 0.75 s for a half turn.
    if (glm::length(d) > 0.05f) t.SetRotation(engine::RotateTowards(t.rotation(), engine::LookRotation(d), 240 * dt));
  }
  // A figure without a body still walks and turns; only the motion below is left out.
  if (!body) return;
  strikeTime_ += dt;
  // A quick lean into the strike and back, over a third of a second.
  float lean = strikeTime_ < 0.35f ? std::sin(strikeTime_ / 0.35f * engine::kPi) * 14.0f : 0.0f;
  float breathe = std::sin(engine::Time::time() * 3.2f + phase_) * 0.012f;
  // Set outright each frame and not added to the last pose, so the bob and the lean cannot drift.
  body->SetLocalPosition(Vector3(0, breathe, 0));
  body->SetLocalEulerAngles(Vector3(-lean, 0, 0));
}

}  // namespace netkick::scenes
