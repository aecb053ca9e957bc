#pragma once
// The match ball: a small fast rigid body with continuous collision (it cannot pass through the
// net), its looks and kick sound, the flat shadow, the arc it draws for the user's shots and the
// two court markers it makes from their template.
class BallBehaviour;
class LaunchRendererArc;

namespace engine {
class AudioSource;
class ParticleSystem;
class RigidBody;
class SceneObject;
class Transform;
}  // namespace engine

namespace netkick::scenes {

struct CourtTuning;
struct CourtObjects;

struct BallObjects {
  BallBehaviour* ball = nullptr;
  LaunchRendererArc* arc = nullptr;
};

BallObjects BuildBall(const CourtTuning& tuning, const CourtObjects& court);

// The ball's object alone (tagged "Ball"): its looks, collider, rigid body and sound source,
// for a scene that gives it a behaviour of its own.
struct BallBody {
  engine::SceneObject* object = nullptr;
  engine::RigidBody* body = nullptr;
  engine::AudioSource* audio = nullptr;
};
BallBody BuildBallBody(const CourtTuning& tuning);
// The burst of sparks at each contact, on the ball; and the flat shadow the ball keeps under it.
engine::ParticleSystem* BuildBallHitBurst(const CourtTuning& tuning, engine::Transform* ball);
engine::SceneObject* BuildBallShadow(const CourtTuning& tuning);

}  // namespace netkick::scenes
