/*
 * Builds a still figure from simple shapes and keeps the few values the ball asks a player for.
 * Build copies the tuning's numbers and colours into the component and hangs the feet point, range
 * ring and indicator below the root, so they move with it. Update then refreshes the ball's
 * distance and whether the reception marker is in reach, and the link's getters return those
 * stored values. The ring's colour changes only when ChooseRingColor is called.
 */
#include "scenes/match/StandInPlayer.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Textures.h"
#include "game/match/BallBehaviour.h"
#include "game/match/TargetBehaviour.h"
#include "scenes/match/CourtTuning.h"

namespace netkick::scenes {
namespace {

using namespace engine;

MeshRenderer* Part(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> look,
                   Vector3 at) {
  SceneObject* o = CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  return o->AddComponent<MeshRenderer>(std::move(mesh), std::move(look));
}

}  // namespace

StandInPlayer* StandInPlayer::Build(const CourtTuning& tuning) {
  const StandInTuning& p = tuning.player;
  SceneObject* root = CreateObject("StandInPlayer");
  root->SetTag(BallBehaviour::kPlayerTag);
  root->transform().SetPosition(p.position);
  Transform* t = &root->transform();
  Part("Legs", t, Primitives::Capsule(0.13f, 0.9f), Material::Lit(p.skin), Vector3(0, 0.45f, 0));
  Part("Shorts", t, Primitives::Cylinder(0.2f, 0.3f), Material::Lit(p.shorts), Vector3(0, 0.85f, 0));
  Part("Shirt", t, Primitives::Capsule(0.22f, 0.75f), Material::Lit(p.shirt), Vector3(0, 1.25f, 0));
  Part("Head", t, Primitives::Sphere(0.14f, 20, 12), Material::Lit(p.skin), Vector3(0, 1.78f, 0));

  auto* self = root->AddComponent<StandInPlayer>();
  self->playerRange = p.playerRange;
  self->range = p.range;
  self->accuracyOffset = p.accuracyOffset;
  self->reactionOffset = p.reactionOffset;
  SceneObject* feet = CreateObject("Feet", t);
  feet->transform().SetLocalPosition(p.feetOffset);
  self->feetPosition = feet;

  // The ring shows how far the character reaches; the disc in it, how soon the ball comes down.
  MeshRenderer* ring = Part("RangeRing", t, Primitives::Ring(0.92f, 1.0f, 64), Material::Transparent(p.outOfRangeColor),
                            Vector3(0, 0.012f, 0));
  // The ring's outer radius is 1, so scaling by playerRange puts its edge exactly where Update
  // stops counting the marker as in reach. Height stays at 1 to keep the small lifts unchanged.
  ring->transform().SetLocalScale(Vector3(p.playerRange, 1, p.playerRange));
  ring->castShadows = false;
  auto dot = Material::Transparent(Color(1, 1, 1, 0.35f));
  dot->texture = Textures::SoftDot();
  // As a child of the ring the disc is scaled with it: with a playerRange of 3 its radius of 0.3
  // becomes 0.9.
  MeshRenderer* indicator = Part("RangeIndicator", &ring->transform(), Primitives::Disc(0.3f, 32), dot, Vector3(0, 0.002f, 0));
  indicator->castShadows = false;
  self->ring = ring;
  self->rangeIndicator = &indicator->Object();
  self->ringColors[0] = p.canAttackColor;
  self->ringColors[1] = p.outOfRangeColor;
  self->ringColors[2] = p.missedColor;
  self->ringColors[3] = p.closeRangeColor;
  return self;
}

void StandInPlayer::Update() {
  const BallBehaviour* ball = BallBehaviour::instance;
  if (!ball) return;
  // This distance includes the ball's height, unlike the flat test below.
  distance = glm::distance(transform().position(), ball->transform().position());
  // The reception marker within reach stands for the character's range trigger.
  if (const TargetBehaviour* reception = ball->enemyTarget.Get()) {
    Vector3 d = reception->transform().position() - transform().position();
    // Height is left out: with a playerRange of 3, a marker 2 away in x and 2 in z is about 2.83
    // off and in reach. Without a marker the last answer stands, including one set through
    // SetInRangeToShoot.
    inRangeToShoot = glm::length(Vector2(d.x, d.z)) < playerRange;
  }
}

Vector3 StandInPlayer::CharacterPosition() const { return transform().position(); }

Transform* StandInPlayer::FeetPosition() const { return feetPosition ? &feetPosition->transform() : nullptr; }

void StandInPlayer::ChooseRingColor(int code) {
  // Indexed by code, so the first entry is only filler: code 3 reads 2, the missed colour.
  static constexpr int kOrder[] = {0, 0, 1, 2, 3};  // code 1 may shoot, 2 out of range, 3 missed, 4 close
  if (code < 1 || code > 4 || !ring) return;
  // ringColor starts at 0, which is no valid code, so the first valid call always paints. The ring
  // is checked before the code is stored, so a call made without a ring is not remembered as done.
  if (ringColor == code) return;
  ringColor = code;
  ring->material().color = ringColors[kOrder[code]];
}

}  // namespace netkick::scenes
