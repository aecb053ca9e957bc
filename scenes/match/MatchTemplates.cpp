/*
 * Registers two factories with Resources under the template names, so a court marker or a confetti
 * effect can be made later under whatever parent is passed in. Each factory carries its own copy
 * of the tuning it needs and builds a fresh object tree on every call. A marker is a root holding
 * the behaviour, a body below it, and a flat disc and ring below that; confetti is one particle
 * system dressed by its data.
 */
#include "scenes/match/MatchTemplates.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "game/match/TargetBehaviour.h"
#include "scenes/match/CourtTuning.h"
#include "scenes/match/ParticleLook.h"

namespace netkick::scenes {
namespace {

using namespace engine;

MeshRenderer* Flat(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh, Color color, float size, float lift) {
  SceneObject* o = CreateObject(name, parent);
  // The lift is local to the parent; the disc at 0.004 and the ring at 0.006 get different heights
  // so they never share a plane and flicker.
  o->transform().SetLocalPosition(Vector3(0, lift, 0));
  o->transform().SetLocalScale(Vector3(size));
  auto* r = o->AddComponent<MeshRenderer>(std::move(mesh), Material::Transparent(color));
  r->castShadows = false;
  r->receiveShadows = false;
  return r;
}

SceneObject* BuildTarget(const MarkerTuning& m, Transform* parent) {
  SceneObject* root = CreateObject("Target", parent);
  SceneObject* body = CreateObject("Visuals", &root->transform());
  // Unit shapes scaled to size, so the ring can close in from its own size to the disc's.
  MeshRenderer* inner = Flat("Inner", &body->transform(), Primitives::Disc(0.5f, 40), m.neutralColor, m.innerSize, 0.004f);
  MeshRenderer* outer = Flat("Outer", &body->transform(), Primitives::Ring(0.38f, 0.5f, 56), m.neutralColor, m.outerSize, 0.006f);
  auto* marker = root->AddComponent<TargetBehaviour>();
  marker->targetVisuals = body;
  marker->innerTarget = &inner->Object();
  marker->outerTarget = &outer->Object();
  marker->targetColors = {inner, outer};
  marker->blinkInterval = m.blinkInterval;
  marker->playerCanAttackColor = m.playerCanAttackColor;
  marker->playerPointColor = m.playerPointColor;
  marker->playerCourtcolor = m.playerCourtColor;
  marker->enemyPointColor = m.enemyPointColor;
  marker->neutralColor = m.neutralColor;
  return root;
}

SceneObject* BuildConfetti(const DataReader& look, Transform* parent) {
  SceneObject* o = CreateObject("Confetti", parent);
  auto* p = o->AddComponent<ParticleSystem>();
  // Set before the look is applied, so a look that names playOnAwake still wins.
  p->playOnAwake = false;
  ApplyParticleLook(look, *p);
  return o;
}

}  // namespace

void RegisterMatchTemplates(const CourtTuning& tuning) {
  // Both lambdas copy what they need out of the tuning, because they run after this call, when the
  // reference may be gone.
  Resources::Register(kCourtTargetTemplate, [m = tuning.target](Transform* parent) { return BuildTarget(m, parent); });
  Resources::Register(kConfettiTemplate,
                      [look = tuning.effects.at("confetti")](Transform* parent) { return BuildConfetti(look, parent); });
}

}  // namespace netkick::scenes
