#pragma once
// Plays a rally for the Showcase, on the ball itself: each strike gives the ball's rigid body
// the launch velocity that carries it to the other figure under gravity, the arc ahead is
// drawn and its meeting point marked on the sand; strikes throw a burst, every few shots is a
// fire shot, the last shot of a rally drops onto the sand (bouncing as physics has it) in a
// shower of confetti. It also opens the scene with a cut to the intro camera and a blend to the
// gameplay camera.
#include "engine/core/Component.h"
#include "scenes/showcase/ShowcaseConfig.h"

namespace engine {
class CameraBrain;
class RigidBody;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class VirtualCamera;
}  // namespace engine

namespace netkick::scenes {

class ShowcaseFigure;

class ShowcaseRally : public engine::Component {
 public:
  ShowcaseConfig config;
  engine::Transform* ball = nullptr;  // this object's transform
  engine::RigidBody* body = nullptr;
  engine::Transform* blobShadow = nullptr;
  ShowcaseFigure* figures[2] = {nullptr, nullptr};
  engine::LineRenderer* arc = nullptr;
  engine::Transform* marker = nullptr;
  engine::Transform* markerRing = nullptr;
  engine::MeshRenderer* markerDisc = nullptr;
  engine::MeshRenderer* markerRingRenderer = nullptr;
  engine::ParticleSystem* hitBurst = nullptr;
  engine::ParticleSystem* confetti = nullptr;
  engine::ParticleSystem* fire = nullptr;
  engine::ParticleSystem* fireCore = nullptr;
  engine::SceneObject* trail = nullptr;
  engine::SceneObject* specialTrail = nullptr;
  engine::VirtualCamera* introCamera = nullptr;
  engine::CameraBrain* brain = nullptr;

  int shotsMade() const { return shots_; }
  bool inFlight() const { return flying_; }
  bool specialShot() const { return special_; }
  engine::Vector3 shotEnd() const { return to_; }
  // Where the current shot's flight puts the ball `t` seconds after the strike.
  engine::Vector3 PositionAt(float t) const;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Shoot(int striker);
  void Arrive();
  void PlaceForServe(int server);
  void UpdateCameraIntro(float dt);
  void PlaceShadow();
  void DrawArcAhead();
  void SetFire(bool on);

  int striker_ = 0;
  int shots_ = 0;
  int rallyShot_ = 0;
  bool flying_ = false;
  bool landing_ = false;
  bool special_ = false;
  float t_ = 0;
  float wait_ = 0;
  float introLeft_ = 0;
  engine::Vector3 from_{0}, velocity_{0}, to_{0}, gravity_{0};
};

}  // namespace netkick::scenes
