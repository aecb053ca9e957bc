#include "scenes/match/MatchSceneDecor.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "scenes/match/MatchSceneTextures.h"
#include "scenes/match/MatchSceneVariant.h"

namespace netkick::scenes {
namespace {

using namespace engine;

// The court rectangle's half sizes (the game data's defaults) and how far the scenery keeps off.
constexpr float kHalfWidth = 3.75f, kHalfLength = 8.0f;

SceneObject* Piece(const std::string& name, Transform* parent, Vector3 at, std::shared_ptr<Mesh> mesh,
                   std::shared_ptr<Material> material, bool shadows = true) {
  SceneObject* o = CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  auto* r = o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  r->castShadows = shadows;
  return o;
}

// A fixed scatter for the palms: the same beach every time, whatever the match's seed.
float Scatter(int i, int salt) {
  float v = std::sin(static_cast<float>(i * 127 + salt * 311) * 12.9898f) * 43758.5453f;
  return v - std::floor(v);
}

void BuildPalm(Transform* root, Vector3 at, float height, const MatchSceneVariant::Beach& b) {
  SceneObject* palm = CreateObject("Palm", root);
  palm->transform().SetLocalPosition(at);
  auto trunk = Material::Lit(b.trunk);
  // The trunk leans a little, in a few stacked pieces.
  const int pieces = 4;
  for (int k = 0; k < pieces; ++k) {
    float y = (k + 0.5f) * height / pieces;
    Piece("Trunk", &palm->transform(), Vector3(0.08f * k * k, y, 0), Primitives::Cylinder(0.2f - 0.025f * k, height / pieces + 0.05f, 10),
          trunk);
  }
  auto leaves = Material::Lit(b.leaves);
  const Vector3 crown(0.08f * (pieces - 1) * (pieces - 1), height, 0);
  for (int k = 0; k < 6; ++k) {
    SceneObject* leaf = Piece("Leaf", &palm->transform(), crown, Primitives::Box(Vector3(0.5f, 0.06f, 2.6f)), leaves);
    leaf->transform().SetLocalRotation(EulerDegrees(22, k * 60.0f, 0));
    leaf->transform().SetLocalPosition(crown + leaf->transform().forward() * 1.1f);
  }
  Piece("Coconuts", &palm->transform(), crown - Vector3(0, 0.2f, 0), Primitives::Sphere(0.28f, 12, 8), trunk);
}

void BuildUmbrella(Transform* root, Vector3 at, Color colour) {
  SceneObject* u = CreateObject("Umbrella", root);
  u->transform().SetLocalPosition(at);
  Piece("Pole", &u->transform(), Vector3(0, 1.1f, 0), Primitives::Cylinder(0.04f, 2.2f, 8), Material::Lit(Color(0.95f, 0.95f, 0.92f, 1)));
  Piece("Canopy", &u->transform(), Vector3(0, 2.1f, 0), Primitives::Cone(1.3f, 0.55f, 16), Material::Lit(colour));
}

void BuildBeach(const MatchSceneVariant::Beach& b, float dim) {
  SceneObject* root = CreateObject("Beach");
  Transform* t = &root->transform();
  // The sea lies beyond the far baseline, with a line of foam where it meets the sand.
  // Far from the floodlights the sea keeps only some of its daylight.
  auto dimmed = [dim](Color c) { return Color(c.r * dim, c.g * dim, c.b * dim, c.a); };
  Piece("Sea", t, Vector3(0, 0.02f, b.seaDistance + 90), Primitives::Plane(400, 180), Material::Lit(dimmed(b.sea)), false);
  Piece("Foam", t, Vector3(0, 0.025f, b.seaDistance), Primitives::Plane(400, 1.2f), Material::Lit(dimmed(b.foam)), false);
  for (int i = 0; i < b.palms; ++i) {
    float side = i % 2 ? 1.0f : -1.0f;
    float x = side * (kHalfWidth + 6 + 6 * Scatter(i, 1));
    float z = -10 + 34 * Scatter(i, 2);
    BuildPalm(t, Vector3(x, 0, z), 5.5f + 2.5f * Scatter(i, 3), b);
  }
  for (size_t i = 0; i < b.umbrellas.size(); ++i) {
    float side = i % 2 ? -1.0f : 1.0f;
    BuildUmbrella(t, Vector3(side * (kHalfWidth + 4 + 1.5f * i), 0, 2.0f + 5.5f * i), b.umbrellas[i]);
  }
}

// One stand: rows of steps rising away from the court, a crowd on each riser. Only the boards
// in front cast shadows on the court; the steps' would fall outside it. `along` is the
// stand's length; in its own space the court lies towards -z and the rows climb along +z.
void BuildStand(Transform* root, Vector3 at, float yawDegrees, float along, const MatchSceneVariant::Stands& s, int seed) {
  SceneObject* stand = CreateObject("Stand", root);
  stand->transform().SetLocalPosition(at);
  stand->transform().SetLocalRotation(EulerDegrees(0, yawDegrees, 0));
  auto step = Material::Lit(s.stand);
  const float depth = 0.9f, rise = 0.55f;
  for (int r = 0; r < s.rows; ++r) {
    const float h = rise * (r + 1);
    // Each row its own spectators; 32 seats span 8 metres.
    auto crowd = Material::Lit(Color(1, 1, 1, 1));
    crowd->texture = MatchSceneTextures::Crowd(s.crowd, s.crowdDensity, seed * 64 + r);
    crowd->textureScale = Vector2(along / 8.0f, 1);
    Piece("Step", &stand->transform(), Vector3(0, h / 2, depth * (r + 0.5f)), Primitives::Box(Vector3(along, h, depth)), step,
          false);
    SceneObject* people = Piece("Crowd", &stand->transform(), Vector3(0, h + 0.35f, depth * r + 0.15f),
                                Primitives::Plane(along, 0.7f), crowd, false);
    people->transform().SetLocalRotation(EulerDegrees(-90, 0, 0));
  }
  const float top = rise * s.rows;
  Piece("BackWall", &stand->transform(), Vector3(0, (top + 1.2f) / 2, depth * s.rows + 0.15f),
        Primitives::Box(Vector3(along, top + 1.2f, 0.3f)), Material::Lit(s.standTop), false);
  Piece("Board", &stand->transform(), Vector3(0, 0.45f, -0.6f), Primitives::Box(Vector3(along, 0.9f, 0.12f)), Material::Lit(s.banner));
}

void BuildStadium(const MatchSceneVariant::Stands& s) {
  SceneObject* root = CreateObject("Stadium");
  Transform* t = &root->transform();
  const float sideX = kHalfWidth + s.distance, farZ = kHalfLength + s.distance;
  // No stand behind the user's baseline: that is where the cameras stand.
  BuildStand(t, Vector3(sideX, 0, 1), 90, 2 * kHalfLength + 10, s, 1);
  BuildStand(t, Vector3(-sideX, 0, 1), -90, 2 * kHalfLength + 10, s, 2);
  BuildStand(t, Vector3(0, 0, farZ), 0, 2 * sideX + 6, s, 3);
}

void BuildFloodlights() {
  SceneObject* root = CreateObject("Floodlights");
  auto pole = Material::Lit(Color(0.55f, 0.58f, 0.62f, 1));
  auto lamp = Material::Unlit(Color(1, 0.98f, 0.9f, 1));
  auto glow = Material::Additive(Color(1, 0.95f, 0.75f, 0.35f));
  const float height = 14;
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      SceneObject* tower = CreateObject("Tower", &root->transform());
      // Just outside the side lines and the baselines, in front of any stand.
      tower->transform().SetLocalPosition(Vector3(sx * (kHalfWidth + 3), 0, sz * (kHalfLength + 3.5f)));
      Piece("Pole", &tower->transform(), Vector3(0, height / 2, 0), Primitives::Cylinder(0.18f, height, 10), pole);
      SceneObject* head = Piece("Lamps", &tower->transform(), Vector3(0, height, 0), Primitives::Box(Vector3(2.2f, 1.2f, 0.3f)), lamp, false);
      // Turned to look at the court's centre.
      head->transform().LookAt(Vector3(0, 0, 0));
      Piece("Glow", &head->transform(), Vector3(0, 0, 0.3f), Primitives::Sphere(1.4f, 12, 8), glow, false);
    }
}

}  // namespace

void DressCourtSurface(SceneObject& ground, const MatchSceneVariant& v) {
  SceneObject* surface = ground.FindChild("Sand");
  MeshRenderer* r = surface ? surface->GetComponent<MeshRenderer>() : nullptr;
  if (!r || !r->sharedMaterial) {
    Console::Warning("Match scene: the court has no surface to dress; it keeps its sand");
    return;
  }
  auto material = std::make_shared<Material>(*r->sharedMaterial);
  material->texture = MatchSceneTextures::Surface(v.surface.texture);
  r->sharedMaterial = material;
}

void BuildSurroundings(const MatchSceneVariant& v) {
  if (v.stadium)
    BuildStadium(v.stands);
  else
    BuildBeach(v.beach, v.lighting.sceneryDim);
  if (v.lighting.floodlights) BuildFloodlights();
}

}  // namespace netkick::scenes
