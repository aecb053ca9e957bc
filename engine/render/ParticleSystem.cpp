/*
 * Spawns, ages, moves and draws particles. Simulate ages the live ones, removes the expired, moves
 * the rest and only then emits, so a newborn is first aged in the next step. Emission by rate,
 * distance and burst all passes through EmitAt to Spawn, which makes the random draws.
 * BuildGeometry then turns each live particle into one quad facing the view.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Textures.h"

namespace engine {
namespace {

// Equal slices of a sphere's height have equal area, so a uniform z and a uniform angle spread
// directions evenly.
Vector3 RandomUnitVector() {
  float z = Random::Range(-1.0f, 1.0f);
  float phi = Random::Range(0.0f, 2 * kPi);
  float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return Vector3(r * std::cos(phi), z, r * std::sin(phi));
}

// A point of the unit disc in the xz plane, evenly spread over its area.
Vector2 RandomInDisc() {
  // The square root offsets the growth of area with radius; a plain uniform radius would crowd the
  // centre.
  float rho = std::sqrt(Random::value());
  float phi = Random::Range(0.0f, 2 * kPi);
  return Vector2(rho * std::sin(phi), rho * std::cos(phi));
}

Color Multiply(const Color& a, const Color& b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

}  // namespace

// Equal ends make no random draw, so turning a fixed value into a range shifts every later draw of
// a seeded run.
float MinMax::Sample() const { return min == max ? min : Random::Range(min, max); }

void ParticleSystem::OnEnable() {
  RenderComponent<ParticleSystem>::OnEnable();
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Stop(true);
  RenderComponent<ParticleSystem>::OnDisable();
}

void ParticleSystem::Play() {
  // A one-shot system does restart here even while emitting. Live particles are kept either way.
  if (looping && emitting_) return;
  emitting_ = true;
  time_ = 0;
  rateCarry_ = 0;
  distanceCarry_ = 0;
  // Forgetting the old position stops distance emission from counting a move made while the system
  // was stopped.
  hasLastPosition_ = false;
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
  Vector3 p = transform().position();
  EmitAt(count, p, p);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return simulationSpace == ParticleSpace::Local ? transform().TransformPoint(p.position) : p.position;
}

void ParticleSystem::EmitAt(int count, Vector3 fromWorld, Vector3 toWorld) {
  const Matrix4& emitter = transform().localToWorldMatrix();
  for (int k = 0; k < count; ++k) {
    // Spread over the path the emitter took this frame, so a fast emitter leaves no gaps.
    float f = static_cast<float>(k + 1) / count;
    // The emitter matrix already holds the current position, so only the offset back along the
    // path is passed. With a count of 4, particles sit at 1/4, 1/2, 3/4 and the end of the path.
    Spawn(emitter, glm::mix(fromWorld, toWorld, f) - toWorld);
  }
}

void ParticleSystem::Spawn(const Matrix4& emitter, Vector3 worldOffset) {
  // A full system returns before any draw, so the cap affects the random sequence too.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Vector3 localPos(0), dir(0, 1, 0);
  switch (shape) {
    case ParticleShape::Point:
      dir = RandomUnitVector();
      break;
    case ParticleShape::Sphere:
      dir = RandomUnitVector();
      // The cube root spreads points evenly through the volume, as the square root does for a
      // disc.
      localPos = dir * (radius * std::cbrt(Random::value()));
      break;
    case ParticleShape::Cone: {
      Vector2 d = RandomInDisc();
      // Clamped below 90 degrees, where the tangent grows without bound.
      float spread = std::tan(Clamp(angle, 0.0f, 89.0f) * kDeg2Rad);
      localPos = Vector3(d.x, 0, d.y) * radius;
      dir = glm::normalize(Vector3(d.x * spread, 1, d.y * spread));
      break;
    }
  }
  Particle p;
  float speed = startSpeed.Sample();
  // The floor keeps Move from dividing age by zero.
  p.lifetime = std::max(1e-3f, startLifetime.Sample());
  p.startSize = p.size = startSize.Sample();
  p.rotation = startRotation.Sample();
  p.angularVelocity = angularVelocity.Sample();
  p.startColor = startColorChoices.empty()
                     ? startColor
                     : startColorChoices[Random::Range(0, static_cast<int>(startColorChoices.size()) - 1)];
  // Placed after the last random draw, so headless and drawn runs use up the same sequence.
  if (!moving_) {  // headless: where it is and how it looks are never read
    particles_.push_back(p);
    return;
  }
  p.color = Multiply(p.startColor, colorOverLifetime.Evaluate(0));
  p.size = p.startSize * sizeOverLifetime.Evaluate(0);
  if (simulationSpace == ParticleSpace::World) {
    p.position = Vector3(emitter * Vector4(localPos, 1)) + worldOffset;
    p.velocity = transform().rotation() * dir * speed;
  } else {
    p.position = localPos + transform().InverseTransformDirection(worldOffset);
    p.velocity = dir * speed;
  }
  particles_.push_back(p);
}

// The range includes from and excludes to, so a burst on the border of two steps fires once. With
// time 0.5, interval 0.25 and 3 cycles, bursts fall at 0.5, 0.75 and 1; a duration of 1 leaves out
// the third.
void ParticleSystem::EmitBursts(float from, float to) {
  for (const ParticleBurst& b : bursts)
    for (int c = 0; c < std::max(1, b.cycles); ++c) {
      float at = b.time + c * b.interval;
      if (at >= from && at < to) Emit(b.count);
    }
}

void ParticleSystem::Move(float dt) {
  Vector3 accel = gravity * gravityModifier + force;
  if (simulationSpace == ParticleSpace::Local) accel = transform().InverseTransformDirection(accel);
  // A drag of 2 over a 0.25 s step keeps half the speed; the floor at 0 stops a long step from
  // reversing the motion.
  float keep = std::max(0.0f, 1 - drag * dt);
  for (Particle& p : particles_) {
    float t = p.age / p.lifetime;
    p.velocity = (p.velocity + accel * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    p.size = p.startSize * sizeOverLifetime.Evaluate(t);
    p.color = Multiply(p.startColor, colorOverLifetime.Evaluate(t));
  }
}

void ParticleSystem::Simulate(float dt, bool moving) {
  // Written this way round so that a NaN step is rejected too.
  if (!(dt > 0)) return;
  for (Particle& p : particles_) p.age += dt;
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  // Set before emitting, because Spawn reads it.
  moving_ = moving;
  if (moving) Move(dt);
  if (!emitting_) return;

  // Headless the emitter's path only counts for emission by distance.
  const bool placed = moving || rateOverDistance > 0;
  Vector3 now = placed ? transform().position() : Vector3(0);
  Vector3 before = hasLastPosition_ ? lastEmitterPosition_ : now;
  lastEmitterPosition_ = now;
  hasLastPosition_ = true;
  // Carries the fraction over: at 10 per second, a 0.25 s step makes 2.5, emits 2 and keeps 0.5,
  // and the next such step emits 3.
  rateCarry_ += std::max(0.0f, rateOverTime) * dt;
  distanceCarry_ += std::max(0.0f, rateOverDistance) * glm::length(now - before);
  int n = static_cast<int>(rateCarry_) + static_cast<int>(distanceCarry_);
  rateCarry_ -= std::floor(rateCarry_);
  distanceCarry_ -= std::floor(distanceCarry_);
  EmitAt(n, before, now);

  // Must stay above zero, or the wrapping loop below would never end.
  float length = std::max(1e-3f, duration);
  float from = time_, to = time_ + dt;
  if (!looping) {
    EmitBursts(from, std::min(to, length));
    time_ = to;
    if (time_ >= length) emitting_ = false;
    return;
  }
  // A step may cross the end of one or more cycles. With duration 1, time 0.75 and a step of 0.5,
  // bursts are taken from 0.75 to 1, then from 0 to 0.25.
  while (to >= length) {
    EmitBursts(from, length);
    from = 0;
    to -= length;
  }
  EmitBursts(from, to);
  time_ = to;
}

const Material& ParticleSystem::drawMaterial() const {
  static const Material soft = [] {
    Material m(Color(1, 1, 1, 1), false);
    m.blend = BlendMode::Additive;
    m.texture = Textures::SoftDot();
    return m;
  }();
  return material ? *material : soft;
}

void ParticleSystem::BuildGeometry(const ViewPoint& view, DynamicMesh& out) const {
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Particle& p : particles_) {
    Vector3 pos = WorldPosition(p);
    Vector4 c = p.color.ToVec4();
    Vector3 corner[4];
    if (renderMode == ParticleRenderMode::Stretched) {
      Vector3 v = simulationSpace == ParticleSpace::Local ? transform().TransformDirection(p.velocity) : p.velocity;
      float speed = glm::length(v);
      Vector3 axis = speed > 1e-5f ? v / speed : view.up;
      Vector3 side = glm::cross(axis, view.position - pos);
      // The cross product vanishes when the particle flies straight along the line of sight, so
      // the view's right is used for the width.
      side = glm::length(side) > 1e-6f ? glm::normalize(side) * (p.size * 0.5f) : view.right * (p.size * 0.5f);
      // Size 0.2 at speed 10 with velocityScale 0.05 gives a streak 0.7 long, trailing behind the
      // particle.
      Vector3 tail = pos - axis * (p.size + speed * velocityScale);
      corner[0] = tail - side;
      corner[1] = tail + side;
      corner[2] = pos + side;
      corner[3] = pos - side;
    } else {
      float a = p.rotation * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
      // Rotation turns both axes within the view plane, and aspect widens only this one.
      Vector3 r = (view.right * cs + view.up * sn) * (p.size * aspect * 0.5f);
      Vector3 u = (view.up * cs - view.right * sn) * (p.size * 0.5f);
      corner[0] = pos - r - u;
      corner[1] = pos + r - u;
      corner[2] = pos + r + u;
      corner[3] = pos - r + u;
    }
    out.AddQuad({corner[0], uv[0], c}, {corner[1], uv[1], c}, {corner[2], uv[2], c}, {corner[3], uv[3], c});
  }
}

}  // namespace engine
