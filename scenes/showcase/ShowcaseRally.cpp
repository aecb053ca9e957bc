#include "scenes/showcase/ShowcaseRally.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "scenes/showcase/ShowcaseFigure.h"

namespace netkick::scenes {

using engine::Vector3;

namespace {
constexpr int kArcPoints = 20;
constexpr float kRingInner = 0.45f;  // ring scale when the ball arrives (1 when it leaves)
}  // namespace

Vector3 ShowcaseRally::PositionAt(float t) const { return from_ + velocity_ * t + gravity_ * (0.5f * t * t); }

void ShowcaseRally::Start() {
  introLeft_ = config.introSeconds;
  if (brain) brain->defaultBlend = {engine::BlendCurve::Cut, 0};
  if (introCamera && introLeft_ <= 0) introCamera->Object().SetActive(false);
  striker_ = 0;
  wait_ = 0.4f;
  PlaceForServe(0);
  PlaceShadow();
}

void ShowcaseRally::UpdateCameraIntro(float dt) {
  if (introLeft_ <= 0) return;
  introLeft_ -= dt;
  if (introLeft_ > 0) return;
  // Like a match opening: hold on the opponent, then ease into the play view.
  if (brain) brain->defaultBlend = {engine::BlendCurve::EaseInOut, config.blendSeconds};
  if (introCamera) introCamera->Object().SetActive(false);
}

void ShowcaseRally::Shoot(int striker) {
  ShowcaseFigure* from = figures[striker];
  ShowcaseFigure* to = figures[1 - striker];
  if (!ball || !from || !to) return;
  striker_ = striker;
  landing_ = rallyShot_ == config.rallyLength - 1;
  special_ = shots_ % config.specialEvery == config.specialEvery - 1;
  float aim = config.aimX[shots_ % config.aimX.size()];
  Vector3 home = to->transform().position();
  to->walkTarget = Vector3(aim, 0, home.z);
  from_ = ball->position();
  if (landing_) {
    // The point: the ball drops in front of the receiver, who cannot reach it.
    to_ = Vector3(aim * 1.35f, config.ballRadius, home.z * 0.5f);
    to->walkTarget = Vector3(aim * 0.5f, 0, home.z);
  } else {
    float towardsNet = home.z < 0 ? 1.0f : -1.0f;
    to_ = Vector3(aim, config.contactHeight, home.z + 0.35f * towardsNet);
  }
  float T = config.flightTime;
  gravity_ = engine::Physics::gravity();
  velocity_ = (to_ - from_) / T - gravity_ * (0.5f * T);
  if (body) {
    // The physics step adds gravity before it moves the ball, which lands it g dt T / 2 short of
    // the true parabola after T; starting that much faster makes it arrive where it should.
    body->SetVelocity(velocity_ - gravity_ * (0.5f * engine::Time::fixedDeltaTime()));
    Vector3 across = glm::cross(Vector3(0, 1, 0), velocity_);
    body->SetAngularVelocity(glm::length(across) > 1e-4f ? glm::normalize(across) * 12.0f : Vector3(0));
  }
  t_ = 0;
  flying_ = true;
  ++shots_;
  ++rallyShot_;
  from->Strike();

  if (trail) trail->SetActive(!special_);
  if (specialTrail) specialTrail->SetActive(special_);
  SetFire(special_);
  if (hitBurst) {
    hitBurst->transform().SetPosition(from_);
    hitBurst->Play();
  }
  if (arc) arc->Object().SetActive(true);
  DrawArcAhead();
  if (marker) {
    marker->SetPosition(Vector3(to_.x, 0.012f, to_.z));
    marker->Object().SetActive(true);
    engine::Color c = to_.z < 0 ? config.markerPlayer : config.markerOpponent;
    if (markerDisc) markerDisc->material().color = engine::Color(c.r, c.g, c.b, 0.35f);
    if (markerRingRenderer) markerRingRenderer->material().color = engine::Color(c.r, c.g, c.b, 0.9f);
  }
}

void ShowcaseRally::Arrive() {
  flying_ = false;
  if (hitBurst) {
    hitBurst->transform().SetPosition(ball->position());
    hitBurst->Play();
  }
  if (!landing_) {
    Shoot(1 - striker_);
    return;
  }
  if (confetti) {
    confetti->transform().SetPosition(Vector3(ball->position().x, 0.05f, ball->position().z));
    confetti->Play();
  }
  SetFire(false);
  if (arc) arc->Object().SetActive(false);
  rallyShot_ = 0;
  wait_ = config.pauseAfterPoint;
}

void ShowcaseRally::OnCollisionEnter(const engine::Collision& collision) {
  // The point ends when the dropping ball first touches the sand.
  if (flying_ && landing_ && collision.object && collision.object->name() == "Sand") Arrive();
}

void ShowcaseRally::PlaceForServe(int server) {
  if (!ball || !figures[server]) return;
  ball->SetPosition(figures[server]->ContactPoint(config.contactHeight));
  if (body) {
    body->SetVelocity(Vector3(0));
    body->SetAngularVelocity(Vector3(0));
  }
}

void ShowcaseRally::SetFire(bool on) {
  for (engine::ParticleSystem* ps : {fire, fireCore}) {
    if (!ps) continue;
    if (on)
      ps->Play();
    else
      ps->Stop();
  }
}

// The rest of the flight, from the ball to where it will be met; the trail shows the part behind.
void ShowcaseRally::DrawArcAhead() {
  if (!arc) return;
  float T = config.flightTime, from = std::min(t_, T);
  std::vector<Vector3> points;
  for (int i = 0; i < kArcPoints; ++i) points.push_back(PositionAt(from + (T - from) * i / (kArcPoints - 1)));
  arc->SetPositions(points);
}

void ShowcaseRally::PlaceShadow() {
  if (!ball || !blobShadow) return;
  Vector3 p = ball->position();
  // Higher means a wider, fainter patch; it never quite vanishes so the ball stays grounded.
  float spread = 1 + std::max(0.0f, p.y) * 0.22f;
  blobShadow->SetPosition(Vector3(p.x, 0.01f, p.z));
  blobShadow->SetLocalScale(Vector3(config.ballRadius * 3.2f * spread, 1, config.ballRadius * 3.2f * spread));
}

void ShowcaseRally::Update() {
  float dt = engine::Time::deltaTime();
  UpdateCameraIntro(dt);
  if (!flying_) {
    wait_ -= dt;
    if (wait_ > 0) return;
    // The side that won the point serves the next one.
    int server = striker_;
    PlaceForServe(server);
    if (trail) trail->SetActive(false);
    if (specialTrail) specialTrail->SetActive(false);
    Shoot(server);
    return;
  }
  t_ += dt;
  float T = config.flightTime;
  if (markerRing) {
    float left = engine::Clamp01(1 - t_ / T);
    float s = kRingInner + (1 - kRingInner) * left;
    markerRing->SetLocalScale(Vector3(s, 1, s));
  }
  for (ShowcaseFigure* f : figures)
    if (f) f->faceTarget = ball;
  PlaceShadow();
  DrawArcAhead();
  // A rally shot is met by the receiver on time; a dropping shot ends when it lands.
  if (t_ >= T && !landing_) Arrive();
  if (t_ >= T + 1 && landing_) Arrive();  // in case it never finds the sand
}

}  // namespace netkick::scenes
