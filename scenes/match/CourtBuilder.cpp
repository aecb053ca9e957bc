/*
 * Turns the court tuning into scene objects: the ground with its lines, the net with its posts,
 * and the net zone. BuildCourt runs one builder for each, collects the objects for later builders,
 * and then sets the layer rule between ball and zone. Sizes and looks come from the tuning, but
 * the court rectangle comes from the game data through CourtRect. The net stands at z = 0, the
 * middle of that rectangle.
 */
#include "scenes/match/CourtBuilder.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "scenes/GameAssets.h"
#include "game/match/BallBehaviour.h"
#include "game/match/GameData.h"
#include "game/match/GlobalManager.h"
#include "game/match/LaunchRendererArc.h"
#include "scenes/match/CourtTuning.h"
#include "scenes/match/NetContact.h"
#include "scenes/showcase/ShowcaseTextures.h"

namespace netkick::scenes {
namespace {

using namespace engine;

MeshRenderer* Draw(SceneObject* o, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, bool shadows = true) {
  auto* r = o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  r->castShadows = shadows;
  return r;
}

SceneObject* Child(const std::string& name, Transform* parent, Vector3 local) {
  SceneObject* o = CreateObject(name, parent);
  o->transform().SetLocalPosition(local);
  return o;
}

// Collision and picture are separate here: the plane collider on the root gets a material but no
// size, and groundSize shapes the drawn sand alone.
SceneObject* BuildGround(const CourtTuning& t, const Rect& court) {
  SceneObject* ground = CreateObject("Court");
  ground->SetTag(BallBehaviour::kCourtTag);
  PhysicMaterial sandFeel;
  sandFeel.friction = 0.8f;
  sandFeel.bounciness = 0.35f;
  ground->AddComponent<PlaneCollider>()->SetMaterial(sandFeel);

  auto sand = Material::Lit(t.court.sand);
  sand->texture = ShowcaseTextures::Sand();
  // Sand tiling is the length of one repeat, so it divides the size: 60 by 80 with a tiling of 2.5
  // gives 24 by 32 repeats.
  sand->textureScale = t.court.groundSize / t.court.sandTiling;
  Draw(Child("Sand", &ground->transform(), Vector3(0)), Primitives::Plane(t.court.groundSize.x, t.court.groundSize.y, 8, 8),
       sand, false);

  // The lines lie inside the rectangle, so a ball on a line is in.
  auto tape = Material::Lit(t.court.line);
  // Strips are placed by their centres. Half a line width inward keeps the outer edge on the
  // rectangle (0.035 for a width of 0.07), and h / 2 rests the underside on the ground. The fifth
  // strip, at z = 0, runs under the net.
  const float w = t.court.lineWidth, h = 0.01f;
  const Vector2 c = court.center();
  struct Strip {
    Vector3 at, size;
  } strips[] = {
      {{court.xMin() + w / 2, h / 2, c.y}, {w, h, court.height}},
      {{court.xMax() - w / 2, h / 2, c.y}, {w, h, court.height}},
      {{c.x, h / 2, court.yMin() + w / 2}, {court.width, h, w}},
      {{c.x, h / 2, court.yMax() - w / 2}, {court.width, h, w}},
      {{c.x, h / 2, 0}, {court.width, h, w}},
  };
  for (const Strip& s : strips) Draw(Child("Line", &ground->transform(), s.at), Primitives::Box(s.size), tape, false);
  return ground;
}

SceneObject* BuildNet(const CourtTuning& t) {
  const NetTuning& n = t.net;
  SceneObject* net = CreateObject("Net");
  net->SetTag("Net");
  Transform* root = &net->transform();

  // Wall to wall and down to the sand, so nothing passes under or through it.
  SceneObject* body = Child("NetBody", root, Vector3(0, n.netHeight / 2, 0));
  // The box is centred on its object, which sits at half the net's height: a 2.2 net has its
  // centre at 1.1 and spans 0 to 2.2.
  body->AddComponent<BoxCollider>()->SetSize(Vector3(n.width, n.netHeight, n.thickness));
  body->AddComponent<NetContact>();
  auto mesh = Material::Transparent(n.mesh, true);
  mesh->texture = ShowcaseTextures::Net();
  // One texture repeat per 0.1 units keeps the mesh holes square at any net size; 8.6 by 2.2 gives
  // 86 by 22.
  mesh->textureScale = Vector2(n.width / 0.1f, n.netHeight / 0.1f);
  mesh->doubleSided = true;
  MeshRenderer* cloth = Draw(Child("NetMesh", root, Vector3(0, n.netHeight / 2, 0)), Primitives::Plane(n.width, n.netHeight), mesh, false);
  // The plane primitive lies flat, as the sand uses it, so it is turned upright here.
  cloth->transform().SetLocalEulerAngles(Vector3(-90, 0, 0));
  // The band is 0.08 tall and centred 0.04 below the top, so its upper edge is level with the
  // net's. The extra thickness keeps it in front of the cloth on both sides.
  Draw(Child("TopBand", root, Vector3(0, n.netHeight - 0.04f, 0)), Primitives::Box(Vector3(n.width, 0.08f, n.thickness * 1.5f)),
       Material::Lit(n.band));

  auto postLook = Material::Lit(n.post);
  const float postHeight = n.netHeight + 0.12f;
  for (float side : {-1.0f, 1.0f}) {
    // Adding the radius puts the post's inner side against the net's end: 4.3 + 0.055 = 4.355 for
    // a width of 8.6. The post carries NetContact too, so it counts as part of the net.
    SceneObject* post = Child("Post", root, Vector3(side * (n.width / 2 + n.postRadius), postHeight / 2, 0));
    Draw(post, Primitives::Cylinder(n.postRadius, postHeight, 16), postLook);
    post->AddComponent<BoxCollider>()->SetSize(Vector3(n.postRadius * 2, postHeight, n.postRadius * 2));
    post->AddComponent<NetContact>();
  }
  return net;
}

SceneObject* BuildBadzone(const CourtTuning& t) {
  const NetTuning& n = t.net;
  const float height = n.netHeight + n.badzoneMargin;
  SceneObject* zone = CreateObject("NetZone");
  zone->SetTag(LaunchRendererArc::NET_TAG);
  zone->SetLayer(t.layers.badzone);
  zone->transform().SetPosition(Vector3(0, height / 2, 0));
  // Four radii are two post diameters, so the zone reaches the outer side of both posts: 8.6 +
  // 0.22 = 8.82. Its height is the net's plus the margin, 2.2 + 0.3 = 2.5, measured from the
  // ground.
  zone->AddComponent<BoxCollider>()->SetSize(Vector3(n.width + 4 * n.postRadius, height, n.badzoneThickness));
  return zone;
}

}  // namespace

// Takes the global manager's data first, then the loaded assets, then a default GameData, so it
// gives a rectangle even before a match is set up. The result is centred on the origin, with y
// standing for world z.
Rect CourtRect() {
  std::shared_ptr<GameData> data = GlobalManager::GetGameData();
  if (!data && GameAssets::Loaded()) data = GameAssets::gameData();
  const GameData g = data ? *data : GameData();
  return Rect(-g.courtXSize / 2, -g.courtZSize / 2, g.courtXSize, g.courtZSize);
}

CourtObjects BuildCourt(const CourtTuning& tuning) {
  CourtObjects out;
  out.ground = BuildGround(tuning, CourtRect());
  out.net = BuildNet(tuning);
  out.badzones.push_back(BuildBadzone(tuning));
  // The zone is solid for the arc's rays only: the ball flies through it.
  Physics::IgnoreLayerCollision(tuning.layers.ball, tuning.layers.badzone);
  return out;
}

}  // namespace netkick::scenes
