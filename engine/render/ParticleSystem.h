#pragma once
// Particles for effects: confetti, hit bursts, shot trails, fire. Simulated after every
// frame's LateUpdate, with every random draw from engine::Random, so a seed replays an effect
// exactly; headless they are born, age and die (the draws and the cap depend on that) but do
// not move, nothing being drawn. Shapes emit along the object's local +y axis (cone) or outwards
// from its centre (point, sphere).
#include <memory>
#include <vector>

#include "engine/render/Curve.h"
#include "engine/render/DynamicMesh.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"

namespace engine {

// A value drawn uniformly between two ends each time a particle is born.
struct MinMax {
  float min = 0, max = 0;
  MinMax(float v = 0) : min(v), max(v) {}  // NOLINT: a number is a fixed value
  MinMax(float lo, float hi) : min(lo), max(hi) {}
  float Sample() const;
};

enum class ParticleShape { Point, Sphere, Cone };
enum class ParticleSpace { Local, World };
enum class ParticleRenderMode { Billboard, Stretched };

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
  int cycles = 1;
  float interval = 0.05f;
};

struct Particle {
  Vector3 position{0};  // in the simulation space
  Vector3 velocity{0};
  float age = 0;
  float lifetime = 1;
  float startSize = 1;
  float size = 1;
  Color startColor;
  Color color;
  float rotation = 0;  // degrees
  float angularVelocity = 0;
};

class ParticleSystem : public RenderComponent<ParticleSystem> {
 public:
  // Main
  float duration = 1;
  bool looping = true;
  bool playOnAwake = true;
  MinMax startLifetime{1};
  MinMax startSpeed{5};
  MinMax startSize{0.2f};
  MinMax startRotation{0};
  MinMax angularVelocity{0};
  Color startColor{1, 1, 1, 1};
  std::vector<Color> startColorChoices;  // when set, each particle takes one at random
  float gravityModifier = 0;
  Vector3 force{0};  // constant acceleration besides gravity (wind, rising heat)
  float drag = 0;    // share of the speed lost per second
  ParticleSpace simulationSpace = ParticleSpace::World;
  int maxParticles = 1000;
  bool useUnscaledTime = false;
  // Emission
  float rateOverTime = 10;
  float rateOverDistance = 0;  // per metre the emitter moves
  std::vector<ParticleBurst> bursts;
  // Shape
  ParticleShape shape = ParticleShape::Cone;
  float radius = 0.1f;
  float angle = 25;  // cone half-angle, degrees
  // Over lifetime (t from 0 at birth to 1 at death), multiplied with the start values
  Curve sizeOverLifetime{1.0f};
  Gradient colorOverLifetime;
  // Drawing
  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
  float velocityScale = 0.05f;  // stretched: extra length per unit of speed
  float aspect = 1;             // quad width over height (confetti pieces are oblong)
  std::shared_ptr<Material> material;  // null: a soft additive dot

  static inline Vector3 gravity{0, -9.81f, 0};

  // Play restarts the emission clock unless a looping system is already emitting.
  void Play();
  // Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  // `moving` false: ages, ends and emits without moving or fading what lives.
  void Simulate(float dt, bool moving = true);
  bool isEmitting() const { return emitting_; }
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  float playTime() const { return time_; }
  // A particle's position in world space.
  Vector3 WorldPosition(const Particle& p) const;
  void BuildGeometry(const ViewPoint& view, DynamicMesh& out) const;
  const Material& drawMaterial() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void EmitAt(int count, Vector3 fromWorld, Vector3 toWorld);
  void Spawn(const Matrix4& emitter, Vector3 worldOffset);
  void EmitBursts(float from, float to);
  void Move(float dt);

  std::vector<Particle> particles_;
  bool emitting_ = false;
  bool started_ = false;
  float time_ = 0;
  float rateCarry_ = 0;
  float distanceCarry_ = 0;
  Vector3 lastEmitterPosition_{0};
  bool hasLastPosition_ = false;
  bool moving_ = true;  // as the last Simulate was asked
};

}  // namespace engine
