/*
 * Assembles the user's character and the opponent from tuning values, then leaves behind a small
 * component that joins them to the ball. Both sides go through BuildBody, AddBehaviour and Wear,
 * in that order, because each step fills in what the one before it created. The player then gets
 * its reach, ring and effects, and the opponent its aim spots. ConnectCharactersToBall wires
 * nothing itself: CharacterBallLink does that in Start, when the ball's markers can be found.
 */
#include "scenes/characters/CourtCharacterBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Textures.h"
#include "game/characters/CharacterAnimationEventsListener.h"
#include "game/characters/CharacterConfig.h"
#include "game/characters/CharacterMover.h"
#include "game/characters/CharacterPrefab.h"
#include "game/characters/EnemyBehaviour.h"
#include "game/characters/PlayerBehaviour.h"
#include "game/characters/TargetCharacter.h"
#include "game/match/BallBehaviour.h"
#include "game/match/TargetBehaviour.h"
#include "scenes/characters/CourtCharactersTuning.h"

namespace netkick::scenes {
namespace {

using namespace engine;

// Carries the pieces BuildBody made to the later steps, so they need not look the components up
// again. The pointers are borrowed; Body frees nothing.
struct Body {
  SceneObject* root = nullptr;
  CharacterMover* mover = nullptr;
  Animator* animator = nullptr;
  CapsuleCollider* collider = nullptr;
};

// The parts both sides share: a kinematic body with its solid capsule, the mover, and the
// animator (with the listener) on a child that carries the worn model.
Body BuildBody(const char* name, const char* tag, const CourtCharactersTuning& t, const CourtSpots& spots, bool isPlayer) {
  Body b;
  b.root = CreateObject(name);
  b.root->SetTag(tag);
  // The body never meets the ball: the user's shots start where the character stands.
  b.root->SetLayer(t.bodyLayer);
  b.root->transform().SetPositionAndRotation(spots.waitOpponentServePosition,
                                             EulerDegrees(spots.startRotation.x, spots.startRotation.y, spots.startRotation.z));
  auto* body = b.root->AddComponent<RigidBody>();
  // Kinematic and without gravity: the character is placed by code, and physics forces neither
  // push it nor make it fall.
  body->SetKinematic(true);
  body->SetUseGravity(false);
  b.collider = b.root->AddComponent<CapsuleCollider>();
  b.collider->SetRadius(t.bodyRadius);
  b.collider->SetHeight(t.bodyHeight);
  // The root's origin is at the feet, so the capsule is raised by half its height: 1.7 gives a
  // centre at 0.85.
  b.collider->SetCenter(Vector3(0, t.bodyHeight / 2, 0));
  b.mover = b.root->AddComponent<CharacterMover>();
  // The same tuning value goes to one of two limits depending on the side. The user's is 0 or less
  // and the opponent's 0 or more, since their halves meet at z = 0.
  b.mover->isPlayer = isPlayer;
  (isPlayer ? b.mover->maxMovementZAxisPlayer : b.mover->maxMovementZAxisEnemy) = spots.maxMovementZ;
  SceneObject* animated = CreateObject("Animated", &b.root->transform());
  b.animator = animated->AddComponent<Animator>();
  b.mover->animator = b.animator;
  return b;
}

// A template so that the caller gets the concrete behaviour back while both sides share one list
// of assignments; a field added here must exist in both behaviours.
template <class Behaviour>
Behaviour* AddBehaviour(const Body& b, const CourtSpots& spots, Character side) {
  auto* c = b.root->AddComponent<Behaviour>();
  c->character = side;
  c->playerAnimator = b.animator;
  c->sollidCollider = b.collider;
  c->characterMover = b.mover;
  c->servePosition = spots.servePosition;
  c->startPosition = spots.startPosition;
  c->waitOpponentServePosition = spots.waitOpponentServePosition;
  c->startRotation = spots.startRotation;
  c->ballPositionInRecevingSpecial = spots.ballPositionInRecevingSpecial;
  // The listener sits on the animator's child object, so it needs this pointer to reach the
  // behaviour on the root.
  auto* listener = b.animator->Object().AddComponent<CharacterAnimationEventsListener>();
  listener->characterBehaviour = c;
  return c;
}

// Puts a model under the animator and hands its controller, strikes and skeleton ball over.
CharacterPrefab* Wear(CharacterBehaviour& c, Animator& animator, CharacterPrefab* prefab) {
  // Without a prefab the controller, strikes and ball stay untouched, and null tells the caller.
  // The player's builder logs an error then; the opponent's leaves currentCharacter unset.
  if (!prefab) return nullptr;
  animator.SetController(prefab->controller);
  c.strikesConfig = prefab->strikesConfig;
  c.UseSkeletonBall(prefab->fakeBall.Get());
  return prefab;
}

// The y offset lifts the shape just clear of the ground and of its neighbours. The outer ring at
// 0.012 and the inner disc at 0.011 would flicker against each other if they shared a height.
MeshRenderer* Flat(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh, Color color, float y) {
  SceneObject* o = CreateObject(name, parent);
  o->transform().SetLocalPosition(Vector3(0, y, 0));
  auto* r = o->AddComponent<MeshRenderer>(std::move(mesh), Material::Transparent(color));
  r->castShadows = false;
  r->receiveShadows = false;
  return r;
}

void BuildRangeRing(PlayerBehaviour& p, const PlayerTuning& t) {
  SceneObject* visuals = CreateObject("PlayerTarget", &p.transform());
  auto* ring = visuals->AddComponent<TargetCharacter>();
  ring->_playerCanAttackColor = t.canAttack;
  ring->_playerOutOfRange = t.outOfRange;
  ring->_playerCloseRange = t.closeRange;
  ring->_playerMissedColor = t.missed;
  ring->_targetVisuals = visuals;
  MeshRenderer* outer = Flat("Outer", &visuals->transform(), Primitives::Ring(0.92f, 1.0f, 64), t.outOfRange, 0.012f);
  MeshRenderer* inner = Flat("Inner", &visuals->transform(), Primitives::Disc(1.0f, 40), t.outOfRange, 0.011f);
  ring->_outerTarget = &outer->Object();
  ring->_innerTarget = &inner->Object();
  ring->_targetColors = {outer, inner};
  ring->InnerSize(t.ringInnerSize);
  // Starts in the out-of-range state, matching the colour both meshes were created with.
  ring->ChooseColor(TargetCharacter::kOutOfRange);
  // The ball shows this disc (and the ring it sits in) while the user may shoot, sized by how
  // soon the ball comes down.
  auto dot = Material::Transparent(Color(1, 1, 1, 0.35f));
  dot->texture = Textures::SoftDot();
  // A child of the outer ring, so it moves and scales with it. Its 0.01 adds to the ring's 0.012,
  // which puts the dot at about 0.022, above both other shapes.
  SceneObject* indicator = CreateObject("RangeIndicator", &outer->transform());
  indicator->transform().SetLocalPosition(Vector3(0, 0.01f, 0));
  auto* disc = indicator->AddComponent<MeshRenderer>(Primitives::Disc(0.3f, 32), dot);
  disc->castShadows = false;
  p.playerTarget = ring;
  p.rangeIndicator = indicator;
}

// Gives back two things: the object, which callers position and switch on or off, and through `ps`
// the particle system they tune.
SceneObject* Effect(const char* name, Transform* parent, ParticleSystem*& ps) {
  SceneObject* o = CreateObject(name, parent);
  ps = o->AddComponent<ParticleSystem>();
  return o;
}

// A rising glow of embers while the next hit starts a special shot.
SceneObject* BuildAura(Transform* parent) {
  ParticleSystem* ps = nullptr;
  SceneObject* o = Effect("SpecialAura", parent, ps);
  o->transform().SetLocalPosition(Vector3(0, 0.1f, 0));
  ps->shape = ParticleShape::Sphere;
  ps->radius = 0.35f;
  ps->startSpeed = MinMax(0.2f, 0.6f);
  ps->startLifetime = MinMax(0.5f, 0.9f);
  ps->startSize = MinMax(0.08f, 0.16f);
  ps->force = Vector3(0, 2.2f, 0);
  // With lifetimes of 0.5 to 0.9 seconds, 60 a second keeps roughly 30 to 54 embers alive at once.
  ps->rateOverTime = 60;
  ps->startColorChoices = {Color::FromHex(0xFFB300), Color::FromHex(0xFF7A1A), Color::FromHex(0xFFE082)};
  ps->material = Material::Additive(Color(1, 1, 1, 1));
  ps->material->texture = Textures::SoftDot();
  // Built switched off; the behaviour is handed the object and nothing shows until it is made
  // active.
  o->SetActive(false);
  return o;
}

SceneObject* BuildVictoryConfetti(Transform* parent) {
  ParticleSystem* ps = nullptr;
  SceneObject* o = Effect("VictoryParticle", parent, ps);
  o->transform().SetLocalPosition(Vector3(0, 2.2f, 0));
  ps->shape = ParticleShape::Cone;
  ps->angle = 50;
  ps->startSpeed = MinMax(2.5f, 5);
  ps->startLifetime = MinMax(2, 3);
  ps->startSize = MinMax(0.06f, 0.1f);
  ps->gravityModifier = 0.25f;
  ps->drag = 0.8f;
  // Pieces live 2 to 3 seconds, so 30 a second means about 60 to 90 in the air once the burst has
  // filled.
  ps->rateOverTime = 30;
  ps->aspect = 0.5f;
  ps->startColorChoices = {Color::FromHex(0xFFD21F), Color::FromHex(0x1E90FF), Color::FromHex(0xFF3B6B), Color::FromHex(0x2ED573)};
  o->SetActive(false);
  return o;
}

}  // namespace

PlayerBehaviour* BuildPlayerCharacter(const CourtCharactersTuning& t, const CharacterDataSO* charData) {
  // Stays alive until the function returns, so it spans the creation of every object and the
  // setting of every field below.
  BuildScope scope;
  const PlayerTuning& pt = t.player;
  Body b = BuildBody("Player", BallBehaviour::kPlayerTag, t, pt.spots, true);
  // The mover and the behaviour each hold their own pointer to the same data, so both must be set,
  // and both may be null.
  b.mover->_charData = charData;
  auto* p = AddBehaviour<PlayerBehaviour>(b, pt.spots, Character::Player);
  p->_charData = charData;
  p->controlBall = pt.controlBall;
  p->calculateStrikeBefore = pt.calculateStrikeBefore;
  p->moveToCenterOfCourt = pt.moveToCenterOfCourt;
  p->swipeEnabledFromAttack = pt.swipeEnabledFromAttack;

  SceneObject* model = Resources::Instantiate(CharacterConfig::kTemplateFolder + pt.model, &b.animator->transform());
  // A missing template and a template without a CharacterPrefab end up here alike. The character
  // is still returned, complete except for its look.
  if (!Wear(*p, *b.animator, model ? model->GetComponent<CharacterPrefab>() : nullptr))
    Console::Error("Court: the user's character has no model '" + pt.model + "'");

  // The reach needs its own child because an object has one layer, and the root already uses the
  // body's.
  SceneObject* reach = CreateObject("Reach", &b.root->transform());
  reach->SetLayer(t.rangeLayer);
  auto* trigger = reach->AddComponent<SphereCollider>();
  trigger->SetRadius(pt.reachRadius);
  // A trigger reports overlaps without blocking anything, so the reach cannot push what enters it.
  trigger->SetTrigger(true);
  SceneObject* feet = CreateObject("Feet", &b.root->transform());
  feet->transform().SetLocalPosition(pt.feetOffset);
  p->feetPosition = feet;
  BuildRangeRing(*p, pt);
  p->specialAura = BuildAura(&b.root->transform());
  p->victoryParticle = BuildVictoryConfetti(&b.root->transform());
  return p;
}

EnemyBehaviour* BuildEnemyCharacter(const CourtCharactersTuning& t, CharacterConfig* opponent) {
  BuildScope scope;
  const OpponentTuning& ot = t.opponent;
  Body b = BuildBody("Enemy", BallBehaviour::kEnemyTag, t, ot.spots, false);
  auto* e = AddBehaviour<EnemyBehaviour>(b, ot.spots, Character::Oponnent);
  // With no opponent given, the body, behaviour and aim spots are still built, but there is no
  // model and no config.
  if (opponent) {
    e->characterConfig = opponent;
    b.mover->SetCharacterConfig(opponent);
    if (CharacterPrefab* prefab = Wear(*e, *b.animator, opponent->GetPrefab(&b.animator->transform())))
      e->currentCharacter = &prefab->Object();
    e->currentEnemyConfig = opponent;  // what the opponent wears when it first appears
  }
  // Aim spots are scene points whose x and z are the aims themselves: kept off the opponent,
  // so they never move with it.
  SceneObject* spots = CreateObject("AimSpots");
  // Pointers to the four separate fields let the loop fill them by index. It reads aimSpots[0] to
  // [3] unchecked, so the tuning must come from Read, which insists on four; a default-made tuning
  // has none.
  engine::Ref<SceneObject>* quads[] = {&e->quad_01, &e->quad_02, &e->quad_03, &e->quad_04};
  for (size_t i = 0; i < 4; ++i) {
    SceneObject* q = CreateObject("Quad0" + std::to_string(i + 1), &spots->transform());
    q->transform().SetPosition(Vector3(ot.aimSpots[i].x, 0, ot.aimSpots[i].y));
    *quads[i] = q;
  }
  SceneObject* tutorial = CreateObject("TargetTutorial", &spots->transform());
  // A spot's second number is a depth, not a height: the default (0.5, 0.25) becomes x 0.5, y 0, z
  // 0.25.
  tutorial->transform().SetPosition(Vector3(ot.tutorialSpot.x, 0, ot.tutorialSpot.y));
  e->targetTutorial = tutorial;
  return e;
}

namespace {

// Scene wiring that waits for the ball's own set-up: the markers exist once it has woken.
class CharacterBallLink : public Component {
 public:
  // Defaults only; ConnectCharactersToBall overwrites all three before Start uses them.
  int rangeLayer = 10, bodyLayer = 11, ballLayer = 8;
  Ref<EnemyBehaviour> enemy;

  void Start() override {
    // After these calls the reach layer ignores the ball, layer 0 and the bodies, but not itself.
    // That is how the user's reach can still feel the reception marker, which is moved to the same
    // layer below.
    Physics::IgnoreLayerCollision(rangeLayer, ballLayer);
    Physics::IgnoreLayerCollision(rangeLayer, 0);
    Physics::IgnoreLayerCollision(rangeLayer, bodyLayer);
    Physics::IgnoreLayerCollision(bodyLayer, ballLayer);
    BallBehaviour* ball = BallBehaviour::instance;
    // The layer rules above are in force even without a ball; only the wiring is skipped.
    if (!ball) {
      Console::Warning("Court: no ball for the characters to play with");
      return;
    }
    // Held as a Ref and tested here, since Start runs later than the connecting call and the
    // opponent may have been null from the beginning.
    if (EnemyBehaviour* e = enemy.Get()) e->ball = &ball->Object();
    TargetBehaviour* reception = ball->enemyTarget.Get();
    if (!reception) return;
    SceneObject& marker = reception->Object();
    marker.SetLayer(rangeLayer);
    // The marker has to carry a volume of its own for the reach's sphere to overlap; as a trigger
    // it blocks nothing.
    auto* volume = marker.AddComponent<SphereCollider>();
    volume->SetRadius(0.3f);
    volume->SetTrigger(true);
  }
  bool WantsUpdate() const override { return false; }
};

}  // namespace

void ConnectCharactersToBall(const CourtCharactersTuning& t, EnemyBehaviour* enemy, int ballLayer) {
  // Start does the work later, so the call may come before the ball has made its markers. Changing
  // the link's fields after Start has no effect on the layers.
  auto* link = CreateObject("CharacterBallLink")->AddComponent<CharacterBallLink>();
  link->rangeLayer = t.rangeLayer;
  link->bodyLayer = t.bodyLayer;
  link->ballLayer = ballLayer;
  link->enemy = enemy;
}

}  // namespace netkick::scenes
