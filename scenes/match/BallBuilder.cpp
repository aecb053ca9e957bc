/*
 * Builds the ball and all that goes with it: launch arc, trails, particle effects, blob shadow,
 * physics body and sound. BuildBall runs the whole sequence and wires the parts into a
 * BallBehaviour, while the body, the hit burst and the shadow can also be built alone, without the
 * game logic. Sizes, colours and positions come from the court tuning. The ball's radius is one
 * constant shared by mesh and collider, so what is seen and what collides agree.
 */
#include "scenes/match/BallBuilder.h"

#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Textures.h"
#include "engine/render/TrailRenderer.h"
#include "game/match/BallBehaviour.h"
#include "game/match/LaunchRendererArc.h"
#include "scenes/match/BlobShadow.h"
#include "scenes/match/CourtBuilder.h"
#include "scenes/match/CourtTuning.h"
#include "scenes/match/MatchTemplates.h"
#include "scenes/match/ParticleLook.h"
#include "scenes/showcase/ShowcaseTextures.h"

namespace netkick::scenes {
namespace {

using namespace engine;

// The ball's mesh and collider radius before its scale: a quarter of the scale, as the flight
// computations take it.
constexpr float kLocalRadius = 0.25f;

// Headless nothing draws the ball, and painting its texture anew cost every match a few
// milliseconds:
// one per colour pair serves the whole run.
std::shared_ptr<Texture> BallSkin(Color primary, Color secondary) {
  if (!Engine::Current().config().headless) return ShowcaseTextures::Ball(primary, secondary);
  // Lives until the program ends and hands the same texture to every ball of a pair, so callers
  // must not alter it. The pair is ordered: red with white and white with red are two entries.
  static std::vector<std::pair<std::pair<Color, Color>, std::shared_ptr<Texture>>> painted;
  for (const auto& [colours, texture] : painted)
    if (colours.first == primary && colours.second == secondary) return texture;
  painted.push_back({{primary, secondary}, ShowcaseTextures::Ball(primary, secondary)});
  return painted.back().second;
}

// Lines and trails take their colours from their own settings, over a plain blended material.
std::shared_ptr<Material> Blended() {
  // White leaves the line's own colours untinted. Each call makes a new material, so changing one
  // trail's does not affect another's.
  auto m = Material::Transparent(Color(1, 1, 1, 1));
  m->doubleSided = true;
  return m;
}

// Makes the aiming line and the component that drives it on one object, which is not a child of
// the ball and so does not move or spin with it.
LaunchRendererArc* BuildArc(const CourtTuning& t) {
  SceneObject* o = CreateObject("LaunchArc");
  auto* line = o->AddComponent<LineRenderer>();
  line->startWidth = t.arc.width;
  // The line narrows towards its far end: a width of 0.1 ends at 0.06.
  line->endWidth = t.arc.width * 0.6f;
  line->material = Blended();
  // Starts switched off, so no arc is drawn before there is something to aim.
  line->SetEnabled(false);
  auto* arc = o->AddComponent<LaunchRendererArc>();
  arc->lineVisual = line;
  arc->_lineSegmentCount = t.arc.lineSegmentCount;
  arc->lineModifier = t.arc.lineModifier;
  // The mask holds the badzone layer alone, so the ball and the other layers do not count for the
  // arc's checks.
  arc->_layerMask = LayerBit(t.layers.badzone);
  arc->_maxDistance = t.arc.maxDistance;
  arc->goodColor = t.arc.goodColor;
  arc->endGoodColor = t.arc.endGoodColor;
  arc->_initialAlertColor = t.arc.alertColor;
  arc->_endAlertColor = t.arc.endAlertColor;
  arc->lateColor = t.arc.lateColor;
  arc->endlateColor = t.arc.endLateColor;
  return arc;
}

SceneObject* Trail(const std::string& name, Transform* ball, Color color, const BallTuning& b) {
  SceneObject* o = CreateObject(name, ball);
  auto* trail = o->AddComponent<TrailRenderer>();
  trail->time = b.trailTime;
  trail->widthMultiplier = b.trailWidth;
  // A new point is added only after this much movement, so a resting ball does not pile up points.
  trail->minVertexDistance = 0.05f;
  trail->widthCurve = Curve({{0, 1}, {1, 0}});
  trail->colorGradient = Gradient({{0, Color(color.r, color.g, color.b, 0.85f)}, {1, Color(color.r, color.g, color.b, 0)}});
  trail->material = Blended();
  o->SetActive(false);
  return o;
}

// Makes a particle system on the ball that waits to be played; the look comes from the tuning's
// data.
ParticleSystem* Effect(const std::string& name, Transform* ball, const DataReader& look) {
  auto* p = CreateObject(name, ball)->AddComponent<ParticleSystem>();
  p->playOnAwake = false;
  ApplyParticleLook(look, *p);
  return p;
}

}  // namespace
// Declared here, between the two unnamed namespaces, because BuildEffects calls it before its
// definition. Inside either of them it would name a different, local function and the call would
// be ambiguous.
ParticleSystem* BuildBallHitBurst(const CourtTuning& t, Transform* ball);
namespace {

void BuildEffects(BallEffects& fx, Transform* ball, const CourtTuning& t) {
  const BallTuning& b = t.ball;
  fx.normalTrail = Trail("NormalTrail", ball, b.normalTrail, b);
  fx.specialkickTrail = Trail("SpecialTrail", ball, b.specialTrail, b);
  // Sparks left behind the ball in the striker's colour, the burst at each contact and the
  // fire look of special shots, which burns whenever it is shown.
  fx.trailEffect = Effect("ShotTrail", ball, t.effects.at("shotTrail"));
  fx.hitEffect = BuildBallHitBurst(t, ball);
  ParticleSystem* fire = Effect("FireBall", ball, t.effects.at("fireBall"));
  // Reverses what Effect sets: playing on awake while the object is inactive ties the fire to the
  // object being shown, with no separate call to play it.
  fire->playOnAwake = true;
  fire->Object().SetActive(false);
  fx.fireBall = &fire->Object();
  fx.playerShootColor = b.playerShootColor;
  fx.enemyShootColor = b.enemyShootColor;
  fx.specialShootColor = b.specialShootColor;
}

// The pivot is a separate object and not a child of the ball, so the shadow takes on neither its
// spin nor its scale. The ball reaches it through _blobShadowTransform.
SceneObject* BuildShadow(const BallTuning& b) {
  SceneObject* pivot = CreateObject("BallShadow");
  SceneObject* discObj = CreateObject("Blob", &pivot->transform());
  auto look = Material::Transparent(Color(0.1f, 0.08f, 0.06f, 0.45f));
  look->texture = Textures::SoftDot();
  auto* disc = discObj->AddComponent<MeshRenderer>(Primitives::Disc(0.5f, 24), look);
  // The disc stands for a shadow itself, so it must not cast or receive real ones.
  disc->castShadows = disc->receiveShadows = false;
  auto* shadow = pivot->AddComponent<BlobShadow>();
  shadow->disc = disc;
  // Reckoned from the scale, not from the diameter, which is half of it: a scale of 2 gives a ball
  // 1 across and a size of 2.6. The soft dot fades towards its rim, so the dark part looks
  // smaller.
  shadow->size = b.scale * 1.3f;
  return pivot;
}

}  // namespace

// Makes the ball as a physical, visible and audible object only. BuildBall adds the behaviour
// afterwards, using the pointers returned here.
BallBody BuildBallBody(const CourtTuning& t) {
  const BallTuning& b = t.ball;
  BallBody out;
  SceneObject* ballObj = CreateObject("Ball");
  ballObj->SetTag("Ball");
  ballObj->SetLayer(t.layers.ball);
  ballObj->transform().SetPosition(b.playerServePosition);
  ballObj->transform().SetLocalScale(Vector3(b.scale));
  auto skin = Material::Lit(Color(1, 1, 1, 1));
  skin->texture = BallSkin(b.primary, b.secondary);
  skin->specular = 0.5f;
  skin->shininess = 48;
  // The mesh is scaled along with the object, so at a scale of 2 the radius of 0.25 becomes 0.5.
  // Its real shadow is off because the blob takes its place.
  ballObj->AddComponent<MeshRenderer>(Primitives::Sphere(kLocalRadius, 28, 16), skin)->castShadows = false;
  auto* collider = ballObj->AddComponent<SphereCollider>();
  collider->SetRadius(kLocalRadius);
  PhysicMaterial feel;
  feel.bounciness = b.bounciness;
  feel.friction = b.friction;
  collider->SetMaterial(feel);
  out.body = ballObj->AddComponent<RigidBody>();
  out.body->SetMass(b.mass);
  out.body->SetDrag(b.drag);
  // A fast ball could otherwise pass through something thin, such as the net, between two physics
  // steps.
  out.body->SetContinuousCollision(true);
  out.audio = ballObj->AddComponent<AudioSource>();
  out.audio->outputGroup = "SFX";
  out.object = ballObj;
  return out;
}

ParticleSystem* BuildBallHitBurst(const CourtTuning& t, Transform* ball) { return Effect("HitBurst", ball, t.effects.at("hitBurst")); }

SceneObject* BuildBallShadow(const CourtTuning& t) { return BuildShadow(t.ball); }

BallObjects BuildBall(const CourtTuning& t, const CourtObjects& court) {
  const BallTuning& b = t.ball;
  // The target and confetti fields further down refer to templates by constants, so the templates
  // are registered before the ball that will ask for them.
  RegisterMatchTemplates(t);
  BallObjects out;
  // The arc is made before the ball, which needs the pointer; it is also returned to the caller.
  out.arc = BuildArc(t);

  BallBody made = BuildBallBody(t);
  SceneObject* ballObj = made.object;
  RigidBody* body = made.body;
  AudioSource* audio = made.audio;

  auto* ball = ballObj->AddComponent<BallBehaviour>();
  ball->effects._audioSource = audio;
  ball->effects._ballKickSFX = AudioClip::Load(b.kickSound);
  ball->effects._blobShadowOffset = b.blobShadowOffset;
  // Needs the ball's transform, since the trails and particle systems become its children and
  // follow it.
  BuildEffects(ball->effects, &ballObj->transform(), t);
  ball->initialDelay = b.initialDelay;
  ball->_minMaxPredictionTime = b.minMaxPredictionTime;
  ball->_launchRendererArc = out.arc;
  ball->rigidBody = body;
  ball->net = court.net;
  ball->targetPrefab = kCourtTargetTemplate;
  ball->confettiPrefab = kConfettiTemplate;
  ball->netHeight = t.net.netHeight;
  ball->playerServePosition = b.playerServePosition;
  ball->enemyServePosition = b.enemyServePosition;
  ball->_showLineWhileDragging = t.showLineWhileDragging;
  ball->TuneDrag(t.drag);
  // Made after the ball, so it follows the ball's placement of it in the same frame.
  ball->effects._blobShadowTransform = BuildShadow(b);
  out.ball = ball;
  return out;
}

}  // namespace netkick::scenes
