/*
 * Sets up the coin pick-ups of a match. BuildCollectables makes one spawner, copies the variant's
 * spots, timing and radius to it, and gives it MakePickup as a callback, so a pick-up is built
 * when the spawner calls for one and not here. The "+10" labels and the spawner share the
 * presentation's flights canvas.
 */
#include "scenes/match/CollectablesBuilder.h"

#include "engine/core/Engine.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/specials/CollectableBehaviour.h"
#include "game/specials/CollectablesSpawner.h"
#include "scenes/match/MatchSceneVariant.h"
#include "scenes/match/presentation/MatchPresentation.h"
#include "scenes/match/presentation/UiKit.h"

namespace netkick::scenes {

using namespace engine;

namespace {

// The trigger and the behaviour sit on the root, while the meshes hang under the "Coin" child that
// the behaviour gets as coinsObject. With a null labels canvas the pick-up is still built, but
// coinsText and its holder are left unset.
SceneObject* MakePickup(float radius, Canvas* labels, Color gold) {
  SceneObject* root = CreateObject("CoinPickup");
  root->SetLayer(kCollectableLayer);
  auto* trigger = root->AddComponent<SphereCollider>();
  trigger->SetRadius(radius);
  trigger->SetTrigger(true);
  SceneObject* coin = CreateObject("Coin", &root->transform());
  SceneObject* face = CreateObject("Face", &coin->transform());
  // A cylinder's axis is upright, so the quarter turn about x stands the coin on its edge.
  face->transform().SetLocalRotation(EulerDegrees(90, 0, 0));
  auto look = Material::Lit(gold);
  look->specular = 0.8f;
  look->shininess = 40;
  face->AddComponent<MeshRenderer>(Primitives::Cylinder(0.32f, 0.07f, 28), look)->castShadows = false;
  SceneObject* rim = CreateObject("Rim", &face->transform());
  // Slightly thicker than the face, 0.08 against 0.07, so it shows 0.005 proud on both sides
  // instead of being buried in it.
  rim->AddComponent<MeshRenderer>(Primitives::Cylinder(0.22f, 0.08f, 28), Material::Lit(Color::Lerp(gold, Color(0.5f, 0.3f, 0, 1), 0.4f)))
      ->castShadows = false;
  auto* c = root->AddComponent<CollectableBehaviour>();
  c->coinsObject = coin;
  c->ballHittingTrigger = trigger;
  if (labels) {
    RectTransform* label = ui::Box("PickupCoins", RectTransform::Of(labels->Object()), {0, 0}, {0, 0}, {220, 100});
    c->coinsText = ui::Write(label, "+10", {70, gold, TextAnchor::MiddleCenter, true, true});
    c->coinsTextHolder = &label->Object();
    label->Object().SetActive(false);
  }
  return root;
}

}  // namespace

void BuildCollectables(const MatchSceneVariant& variant, const MatchPresentation& p) {
  auto* spawner = CreateObject("CollectablesSpawner")->AddComponent<CollectablesSpawner>();
  spawner->positionsToSpawn = variant.pickups.spots;
  spawner->spawnTime = variant.pickups.spawnTime;
  spawner->coinsCamera = p.cameras.camera;
  spawner->coinsCanvas = p.end.flights;
  const float radius = variant.pickups.radius;
  Canvas* labels = p.end.flights;
  const Color gold = p.tuning.gold;
  // Captures copies, because the callback outlives this call and its reference parameters. The
  // canvas is held by bare pointer, so it must live as long as the spawner may call this.
  spawner->collectable = [radius, labels, gold](Transform*) { return MakePickup(radius, labels, gold); };
}

}  // namespace netkick::scenes
