/*
 * Assembles the 3D showcase from a ShowcaseConfig: surroundings, court, net, two figures, the ball
 * with its effects, the cameras and finally the interface. Each Build function creates its objects
 * through Place and Solid and reads its sizes and colours from the config. The ShowcaseRally on
 * the ball ties the parts together: it is given pointers to the figures, effects, marker and
 * cameras, and drives them once the scene runs. The order matters, since the rally needs the
 * figures and the cameras need both the rally and the figures.
 */
#include "scenes/showcase/ShowcaseScene.h"

#include <cmath>

#include "engine/core/Console.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/data/DataReader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TargetGroup.h"
#include "engine/render/Textures.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "scenes/showcase/ShowcaseConfig.h"
#include "scenes/showcase/ShowcaseFigure.h"
#include "scenes/showcase/ShowcaseOverlay.h"
#include "scenes/showcase/ShowcaseRally.h"
#include "scenes/showcase/ShowcaseTextures.h"

namespace netkick::scenes {
namespace {

using namespace engine;

// The position is relative to the parent, or to the world when there is none.
SceneObject* Place(const std::string& name, Vector3 position, Transform* parent = nullptr) {
  SceneObject* o = CreateObject(name, parent);
  o->transform().SetLocalPosition(position);
  return o;
}

// Adds something to see but no collider; the sand and the net get theirs separately, and the other
// pieces made here do not stop the ball.
MeshRenderer* Solid(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vector3 position,
                    Transform* parent = nullptr) {
  return Place(name, position, parent)->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

std::shared_ptr<Material> Glossy(Color c, float specular, float shininess) {
  auto m = Material::Lit(c);
  m->specular = specular;
  m->shininess = shininess;
  return m;
}

void BuildEnvironment(const ShowcaseConfig& c) {
  SceneObject* env = CreateObject("Environment");
  env->AddComponent<RenderSettings>()->environment = c.environment;
  SceneObject* sun = CreateObject("Sun");
  sun->transform().SetRotation(EulerDegrees(c.sunEuler.x, c.sunEuler.y, c.sunEuler.z));
  Light* light = sun->AddComponent<Light>();
  light->color = c.sunColor;
  light->intensity = c.sunIntensity;
  light->shadowStrength = c.shadowStrength;
}

// Lays sand, sea, foam and court lines at slightly different heights, so that surfaces that
// overlap do not flicker against each other.
void BuildGround(const ShowcaseConfig& c) {
  float groundW = c.groundSize.x, groundL = c.groundSize.y;
  auto sand = Material::Lit(c.sand);
  sand->texture = ShowcaseTextures::Sand();
  // One repeat covers sandTiling units: a ground 60 wide with a tiling of 3 repeats the texture 20
  // times.
  sand->textureScale = Vector2(groundW / c.sandTiling, groundL / c.sandTiling);
  // The name is part of the logic: ShowcaseRally::OnCollisionEnter ends a point on touching an
  // object called "Sand". Under another name, points would end only by the rally's timeout, a
  // second after the planned flight. The centre is set half a length back so that the far edge
  // lies exactly at shoreZ.
  MeshRenderer* ground = Solid("Sand", Primitives::Plane(groundW, groundL, 8, 8), sand, Vector3(0, 0, c.shoreZ - groundL / 2));
  ground->castShadows = false;
  PhysicMaterial soft;
  soft.friction = 0.9f;
  soft.bounciness = 0.35f;
  ground->Object().AddComponent<PlaneCollider>()->SetMaterial(soft);

  // 600 long and centred 299.5 past the shore, the sea begins half a unit under the sand, and
  // lying 0.04 lower it leaves no gap at the waterline.
  MeshRenderer* sea = Solid("Sea", Primitives::Plane(1200, 600), Glossy(c.sea, 0.55f, 90), Vector3(0, -0.04f, c.shoreZ + 299.5f));
  sea->castShadows = false;
  // Covers the seam from 0.9 before the shoreline to 0.5 beyond it, just above the sand.
  MeshRenderer* foam = Solid("Foam", Primitives::Plane(groundW, 1.4f), Material::Transparent(c.foam, true), Vector3(0, 0.005f, c.shoreZ - 0.2f));
  foam->castShadows = false;

  // Court lines: tape laid on the sand.
  auto tape = Glossy(c.line, 0.2f, 24);
  float w = c.courtWidth, l = c.courtLength, lw = c.lineWidth;
  SceneObject* lines = CreateObject("CourtLines");
  for (float side : {-1.0f, 1.0f}) {
    // Lines are centred on the court's edges and made one line width longer, so that side and base
    // lines fill the corners together. Half of the 0.012 thickness as height rests them on the
    // sand.
    Solid("SideLine", Primitives::Box(Vector3(lw, 0.012f, l + lw)), tape, Vector3(side * w / 2, 0.006f, 0), &lines->transform())
        ->castShadows = false;
    Solid("BaseLine", Primitives::Box(Vector3(w + lw, 0.012f, lw)), tape, Vector3(0, 0.006f, side * l / 2), &lines->transform())
        ->castShadows = false;
  }
}

// The net stands in the plane z = 0 and spans x; its pieces are children of one root at the
// origin, so local positions are also court positions.
void BuildNet(const ShowcaseConfig& c) {
  SceneObject* net = CreateObject("Net");
  Transform* root = &net->transform();
  // Lets the posts rise 0.12 above the top of the net.
  float postHeight = c.netTop + 0.12f;
  auto postMat = Glossy(c.post, 0.4f, 40);
  auto band = Material::Lit(c.netBand);
  for (float side : {-1.0f, 1.0f}) {
    float x = side * c.netWidth / 2;
    Solid("Post", Primitives::Cylinder(c.postRadius, postHeight, 16), postMat, Vector3(x, postHeight / 2, 0), root);
    Solid("PostCap", Primitives::Sphere(c.postRadius * 1.25f, 12, 8), postMat, Vector3(x, postHeight, 0), root);
    // Antennas over the side lines mark the crossing space.
    auto stripes = Material::Lit(Color(1, 1, 1, 1));
    stripes->texture = ShowcaseTextures::Stripes(c.antenna, Color(0.97f, 0.97f, 0.95f), 10);
    MeshRenderer* antenna = Solid("Antenna", Primitives::Cylinder(0.012f, 1.0f, 8), stripes,
                                  Vector3(side * c.courtWidth / 2, c.netTop - c.netDepth + 0.9f, 0), root);
    // Stretches the unit-high cylinder to 1.8. Its centre is 0.9 above the net's lower edge, so
    // the antenna starts at that edge and, with a net 1 deep, ends 0.8 above the top.
    antenna->transform().SetLocalScale(Vector3(1, 1.8f, 1));
    antenna->transform().SetLocalEulerAngles(Vector3(0, 0, 90));
    antenna->transform().SetLocalEulerAngles(Vector3(0, 0, 0));
    // Guy ropes from the post tops to pegs in the sand.
    LineRenderer* rope = Place("GuyRope", Vector3(0), root)->AddComponent<LineRenderer>();
    rope->SetPositions({Vector3(x, postHeight - 0.05f, 0), Vector3(x + side * 1.6f, 0.02f, 0)});
    rope->startWidth = rope->endWidth = 0.018f;
    rope->startColor = rope->endColor = Color(0.93f, 0.92f, 0.86f, 1);
  }
  auto mesh = Material::Transparent(c.netMesh, true);
  mesh->texture = ShowcaseTextures::Net();
  // One texture repeat per 0.1 units keeps the cells square whatever the net's size: 8.5 wide
  // gives 85 repeats.
  mesh->textureScale = Vector2(c.netWidth / 0.1f, c.netDepth / 0.1f);
  mesh->doubleSided = true;
  MeshRenderer* netMesh = Solid("NetMesh", Primitives::Plane(c.netWidth, c.netDepth), mesh, Vector3(0, c.netTop - c.netDepth / 2, 0), root);
  // The plane is made lying flat, and this turn stands it up. The collider below is sized before
  // the turn, so its z extent becomes the height of the net.
  netMesh->transform().SetLocalEulerAngles(Vector3(-90, 0, 0));
  netMesh->castShadows = false;
  netMesh->Object().AddComponent<BoxCollider>()->SetSize(Vector3(c.netWidth, 0.04f, c.netDepth));  // the plane's own axes
  // Centred half its height below netTop, so its upper edge is flush with the top. The bottom band
  // is flush with the lower edge in the same way.
  Solid("TopBand", Primitives::Box(Vector3(c.netWidth, 0.075f, 0.014f)), band, Vector3(0, c.netTop - 0.0375f, 0), root);
  Solid("BottomBand", Primitives::Box(Vector3(c.netWidth, 0.04f, 0.012f)), band, Vector3(0, c.netTop - c.netDepth + 0.02f, 0), root);
}

void BuildDecor(const ShowcaseConfig& c) {
  SceneObject* decor = CreateObject("Decor");
  Transform* root = &decor->transform();
  // Advertising boards along both sides and behind the far baseline.
  int k = 0;
  // The counter k is shared by all calls, so colours carry on cycling from one row of boards to
  // the next. The list of board colours must not be empty, as its size is the divisor.
  auto board = [&](Vector3 pos, float yaw) {
    auto m = Glossy(c.boards[k++ % c.boards.size()], 0.25f, 30);
    MeshRenderer* r = Solid("Board", Primitives::Box(Vector3(c.boardLength, c.boardHeight, 0.07f)), m, pos, root);
    r->transform().SetLocalEulerAngles(Vector3(0, yaw, 0));
  };
  // Board length plus a gap of 0.15 between neighbours.
  float step = c.boardLength + 0.15f;
  // The small tolerance keeps rounding in the repeated additions from dropping the last board at
  // +boardReach. The yaw of 90 turns the boards to run along the sides.
  for (float side : {-1.0f, 1.0f})
    for (float z = -c.boardReach; z <= c.boardReach + 1e-3f; z += step)
      board(Vector3(side * (c.courtWidth / 2 + c.boardOffset), c.boardHeight / 2, z), 90);
  // Starts half a step in, so the first board's share begins at the line of the side boards.
  for (float x = -c.courtWidth / 2 - c.boardOffset + step / 2; x < c.courtWidth / 2 + c.boardOffset; x += step)
    board(Vector3(x, c.boardHeight / 2, c.courtLength / 2 + c.boardOffset + 1), 0);

  auto pole = Glossy(Color(0.92f, 0.92f, 0.9f), 0.3f, 30);
  for (const auto& u : c.umbrellas) {
    // Ground positions in the config are 2D: their y is the world's z.
    Vector3 base(u.position.x, 0, u.position.y);
    Solid("UmbrellaPole", Primitives::Cylinder(0.035f, 2.5f, 10), pole, base + Vector3(0, 1.25f, 0), root);
    auto canopy = Material::Lit(Color(1, 1, 1, 1));
    canopy->texture = ShowcaseTextures::Stripes(u.color, Color(0.98f, 0.97f, 0.94f), 8);
    canopy->doubleSided = true;
    Solid("Canopy", Primitives::Cone(1.5f, 0.55f, 24), canopy, base + Vector3(0, 2.55f, 0), root);
    auto towel = Material::Lit(u.color);
    MeshRenderer* t = Solid("Towel", Primitives::Box(Vector3(0.9f, 0.01f, 1.8f)), towel, base + Vector3(0.9f, 0.005f, 0.4f), root);
    t->transform().SetLocalEulerAngles(Vector3(0, 18, 0));
    t->castShadows = false;
  }

  auto trunk = Material::Lit(c.palmTrunk);
  auto leaves = Material::Lit(c.palmLeaves);
  leaves->doubleSided = true;
  for (const auto& p : c.palms) {
    // Trunk and fronds are placed relative to this object, so moving it moves the whole palm.
    SceneObject* palm = Place("Palm", Vector3(p.position.x, 0, p.position.y), root);
    // A trunk of short segments leaning a little more as it rises.
    Vector3 top(0);
    const int segments = 6;
    for (int i = 0; i < segments; ++i) {
      float f = static_cast<float>(i) / segments;
      // The sideways shift grows with the square of f, which bends the trunk: 0 at the base, 0.3
      // at f = 0.5. The extra half segment puts the cylinder's centre in the middle of its share
      // of the height.
      Vector3 at(f * f * 1.2f, p.height * (f + 0.5f / segments), 0);
      // The radius tapers from 0.17 to 0.12 at the last segment, where f is 5/6. The added 0.08
      // makes neighbours overlap, hiding gaps where their tilts differ.
      MeshRenderer* s = Solid("Trunk", Primitives::Cylinder(0.17f - 0.06f * f, p.height / segments + 0.08f, 10), trunk, at, &palm->transform());
      s->transform().SetLocalEulerAngles(Vector3(0, 0, -f * 14));
      // The last pass leaves the crown's position here, shifted as far as the highest segment,
      // about 0.83.
      top = Vector3(f * f * 1.2f, p.height, 0);
    }
    for (int i = 0; i < 8; ++i) {
      // An empty pivot at the crown: turning it swings the leaf about its inner end, since the
      // leaf is 2.6 long and centred 1.2 out.
      SceneObject* frond = Place("Frond", top, &palm->transform());
      // Eight fronds at 45 degree steps, with pitches alternating between 24 and 34 so the crown
      // looks less regular.
      frond->transform().SetLocalEulerAngles(Vector3(24 + (i % 2) * 10, i * 45.0f, 0));
      Solid("Leaf", Primitives::Box(Vector3(0.5f, 0.03f, 2.6f)), leaves, Vector3(0, 0, 1.2f), &frond->transform())
          ->transform()
          .SetLocalEulerAngles(Vector3(8, 0, 0));
    }
  }
  auto hill = Material::Lit(c.hillColor);
  for (const auto& h : c.hills) {
    // A sphere of radius 0.5 is one unit across, so h.size is the hill's full size. With the
    // centre sunk by a tenth of the height, 0.4 of it shows above ground: a height of 10 rises 4.
    MeshRenderer* r = Solid("Hill", Primitives::Sphere(0.5f, 24, 12), hill, Vector3(h.position.x, -h.size.y * 0.1f, h.position.y), root);
    r->transform().SetLocalScale(h.size);
    r->castShadows = false;
  }
}

// The base is white so that the colours of the trail or particle system come through unchanged. A
// null texture is accepted and gives plain shapes, as for trails and confetti.
std::shared_ptr<Material> Effect(BlendMode blend, std::shared_ptr<Texture> texture) {
  auto m = std::make_shared<Material>(Color(1, 1, 1, 1), false);
  m->blend = blend;
  m->texture = std::move(texture);
  m->doubleSided = true;
  return m;
}

// Makes one of the ball's two trails as a child, so it follows without further code. The colour's
// own alpha is replaced by a fade from 0.9 to 0.
TrailRenderer* MakeTrail(const std::string& name, Transform* ball, Color color, const ShowcaseConfig& c) {
  SceneObject* o = Place(name, Vector3(0), ball);
  auto* t = o->AddComponent<TrailRenderer>();
  t->time = c.trailTime;
  t->widthMultiplier = c.trailWidth;
  t->widthCurve = Curve({{0, 1}, {0.6f, 0.55f}, {1, 0}});
  t->colorGradient = Gradient({{0, Color(color.r, color.g, color.b, 0.9f)}, {1, Color(color.r, color.g, color.b, 0)}});
  t->minVertexDistance = 0.05f;
  t->material = Effect(BlendMode::Alpha, nullptr);
  // Starts hidden; ShowcaseRally::Shoot turns on either this trail or the other, depending on the
  // kind of shot.
  o->SetActive(false);
  return t;
}

// The rally component sits on the ball itself, which is how it receives the ball's collisions.
// Effects start stopped or inactive, because the rally decides when each is seen.
ShowcaseRally* BuildBallAndRally(const ShowcaseConfig& c, ShowcaseFigure* player, ShowcaseFigure* opponent) {
  SceneObject* ball = CreateObject("Ball");
  auto ballMat = Glossy(Color(1, 1, 1, 1), 0.55f, 48);
  ballMat->texture = ShowcaseTextures::Ball(c.ballPrimary, c.ballSecondary);
  MeshRenderer* ballMesh = ball->AddComponent<MeshRenderer>(Primitives::Sphere(c.ballRadius, 28, 16), ballMat);
  ballMesh->castShadows = false;  // the blob below grounds it wherever the sun is

  auto shadowMat = Material::Transparent(Color(0.12f, 0.1f, 0.08f, 0.5f));
  shadowMat->texture = Textures::SoftDot();
  // Kept apart from the ball so that it stays on the ground. One unit across, it can be scaled
  // straight to a diameter: the rally uses 3.2 ball radii, times 1.44 for a ball at height 2.
  MeshRenderer* shadow = Solid("BallShadow", Primitives::Disc(0.5f, 24), shadowMat, Vector3(0));
  shadow->castShadows = false;
  shadow->sharedMaterial->renderQueue = -1;

  // The ball flies under physics; each strike sets its velocity.
  auto* body = ball->AddComponent<RigidBody>();
  body->SetMass(0.43f);
  body->SetAngularDrag(0.6f);
  auto* collider = ball->AddComponent<SphereCollider>();
  collider->SetRadius(c.ballRadius);
  PhysicMaterial rubber;
  // Affects only what follows a point: during a rally the receiver's strike replaces the ball's
  // velocity before it lands.
  rubber.bounciness = 0.6f;
  rubber.friction = 0.5f;
  collider->SetMaterial(rubber);

  auto* rally = ball->AddComponent<ShowcaseRally>();
  // A copy, so the rally does not depend on the caller's config, which ends with the building
  // function.
  rally->config = c;
  rally->ball = &ball->transform();
  rally->body = body;
  rally->blobShadow = &shadow->transform();
  // Index 0 serves first, and the rally finds the receiver as 1 - striker, so there must be
  // exactly two figures.
  rally->figures[0] = player;
  rally->figures[1] = opponent;
  rally->trail = &MakeTrail("Trail", &ball->transform(), c.trail, c)->Object();
  rally->specialTrail = &MakeTrail("SpecialTrail", &ball->transform(), c.specialTrail, c)->Object();

  // Fire look of special shots: flames licking up off the ball and left behind it, with a hot
  // core. Blended, not added, so they stay orange over bright sand.
  SceneObject* fireObj = Place("FireBall", Vector3(0), &ball->transform());
  auto* fire = fireObj->AddComponent<ParticleSystem>();
  fire->playOnAwake = false;
  fire->shape = ParticleShape::Sphere;
  fire->radius = c.ballRadius * 0.8f;
  // With lifetimes averaging 0.32 s, about 38 flames are alive at once.
  fire->rateOverTime = 120;
  fire->startLifetime = MinMax(0.22f, 0.42f);
  fire->startSpeed = MinMax(0.1f, 0.5f);
  fire->startSize = MinMax(0.26f, 0.4f);
  fire->startRotation = MinMax(0, 360);
  // The upward force makes the flames rise even though they leave the ball in all directions.
  fire->force = Vector3(0, 2.4f, 0);
  fire->sizeOverLifetime = Curve({{0, 0.7f}, {0.25f, 1}, {1, 0.2f}});
  fire->colorOverLifetime = Gradient({{0, Color(1, 0.86f, 0.3f, 0.95f)},
                                      {0.3f, Color(1, 0.45f, 0.08f, 0.85f)},
                                      {0.7f, Color(0.85f, 0.12f, 0.04f, 0.5f)},
                                      {1, Color(0.3f, 0.05f, 0.02f, 0)}});
  fire->material = Effect(BlendMode::Alpha, Textures::SoftDot());
  SceneObject* coreObj = Place("FireCore", Vector3(0), &fireObj->transform());
  auto* core = coreObj->AddComponent<ParticleSystem>();
  core->playOnAwake = false;
  core->shape = ParticleShape::Point;
  core->rateOverTime = 60;
  core->startLifetime = MinMax(0.08f, 0.16f);
  core->startSpeed = MinMax(0.0f, 0.3f);
  core->startSize = MinMax(0.3f, 0.38f);
  core->colorOverLifetime = Gradient::Linear(Color(1, 0.9f, 0.55f, 0.8f), Color(1, 0.5f, 0.1f, 0));
  core->material = Effect(BlendMode::Additive, Textures::SoftDot());
  // The rally starts and stops both systems together, so flames and core appear only with special
  // shots.
  rally->fire = fire;
  rally->fireCore = core;

  // Burst at each strike.
  auto* burst = CreateObject("HitBurst")->AddComponent<ParticleSystem>();
  burst->playOnAwake = false;
  burst->looping = false;
  burst->duration = 0.5f;
  // With no steady emission, particles come only from the burst list, one puff for each Play. The
  // rally moves the object to the strike before playing it.
  burst->rateOverTime = 0;
  burst->bursts = {{0, 28, 1, 0}};
  burst->shape = ParticleShape::Point;
  burst->startLifetime = MinMax(0.2f, 0.42f);
  burst->startSpeed = MinMax(2.5f, 5.5f);
  burst->startSize = MinMax(0.05f, 0.09f);
  burst->drag = 3.5f;
  burst->renderMode = ParticleRenderMode::Stretched;
  burst->velocityScale = 0.06f;
  burst->startColor = c.hitBurst;
  burst->colorOverLifetime = Gradient::Linear(Color(1, 1, 1, 1), Color(1, 0.8f, 0.4f, 0));
  burst->material = Effect(BlendMode::Additive, Textures::SoftDot());
  rally->hitBurst = burst;

  // Confetti when a point lands.
  auto* confetti = CreateObject("Confetti")->AddComponent<ParticleSystem>();
  confetti->playOnAwake = false;
  confetti->looping = false;
  confetti->duration = 0.3f;
  confetti->rateOverTime = 0;
  confetti->bursts = {{0, 90, 2, 0.12f}};
  confetti->shape = ParticleShape::Cone;
  confetti->angle = 32;
  confetti->radius = 0.3f;
  confetti->startLifetime = MinMax(2.0f, 3.0f);
  confetti->startSpeed = MinMax(5.5f, 9.0f);
  confetti->startSize = MinMax(0.11f, 0.16f);
  confetti->startRotation = MinMax(0, 360);
  confetti->angularVelocity = MinMax(-420, 420);
  confetti->aspect = 0.55f;
  // Reduced gravity and the drag below slow the pieces, so they drift down after the first spray.
  confetti->gravityModifier = 0.45f;
  confetti->drag = 1.4f;
  confetti->startColorChoices = c.confetti;
  // Fully opaque for 80% of each piece's life, then fading, so none vanishes abruptly.
  confetti->colorOverLifetime = Gradient({{0, Color(1, 1, 1, 1)}, {0.8f, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}});
  confetti->material = Effect(BlendMode::Alpha, nullptr);
  rally->confetti = confetti;

  // The arc of the shot in flight, and where it will be met.
  auto* arc = CreateObject("ShotArc")->AddComponent<LineRenderer>();
  arc->startWidth = c.arcWidth;
  arc->endWidth = c.arcWidth * 0.5f;
  arc->startColor = c.arcStart;
  arc->endColor = c.arcEnd;
  // Shown from the first strike, when the rally first gives it points, and hidden again after each
  // point.
  arc->Object().SetActive(false);
  rally->arc = arc;

  SceneObject* marker = CreateObject("TargetMarker");
  // Disc and ring need a material each, because the rally gives them different alphas, 0.35 and
  // 0.9. The starting colour is replaced at each strike by that of the side the ball is heading
  // for.
  auto disc = Material::Transparent(c.markerPlayer);
  rally->markerDisc = Solid("Inner", Primitives::Disc(0.32f, 32), disc, Vector3(0), &marker->transform());
  auto ring = Material::Transparent(c.markerPlayer);
  // The ring is a timing cue: the rally shrinks it to 0.45 during the flight, bringing its outer
  // radius from 0.72 to 0.324, right around the disc's 0.32. It lies 0.002 higher to avoid
  // flickering against the disc.
  rally->markerRingRenderer = Solid("Outer", Primitives::Ring(0.62f, 0.72f, 48), ring, Vector3(0, 0.002f, 0), &marker->transform());
  rally->markerDisc->castShadows = rally->markerRingRenderer->castShadows = false;
  rally->markerRing = &rally->markerRingRenderer->transform();
  rally->marker = &marker->transform();
  marker->SetActive(false);
  return rally;
}

// Also completes the rally, which needs the brain and the intro camera for its opening blend; both
// must be set before its Start runs.
void BuildCameras(const ShowcaseConfig& c, ShowcaseRally& rally, ShowcaseFigure* player, ShowcaseFigure* opponent) {
  SceneObject* camObj = CreateObject("Main Camera");
  camObj->SetTag("MainCamera");
  Camera* cam = camObj->AddComponent<Camera>();
  cam->fieldOfView = c.cameraFov;
  cam->nearClipPlane = 0.3f;
  cam->farClipPlane = 800;
  rally.brain = camObj->AddComponent<CameraBrain>();

  // The play view keeps both figures, the net posts and (loosely) the ball in frame.
  SceneObject* groupObj = CreateObject("CameraTargets");
  auto* group = groupObj->AddComponent<TargetGroup>();
  group->AddMember(&player->transform(), 1, 1.3f);
  group->AddMember(&opponent->transform(), 1, 1.3f);
  // Empty objects at the net's ends, there only to keep the posts in frame.
  for (float side : {-1.0f, 1.0f}) {
    SceneObject* post = Place("FramePost", Vector3(side * c.netWidth / 2, 1.2f, 0));
    group->AddMember(&post->transform(), 1, 0.6f);
  }
  // The lower weight lets the ball influence the view without dragging it along on every shot.
  group->AddMember(rally.ball, 0.35f, 1.0f);

  auto* play = CreateObject("gameplay_vcam")->AddComponent<VirtualCamera>();
  // Lower than the intro camera's 20, so the intro view wins while its object is active. The rally
  // later switches that object off, and this view takes over.
  play->priority = 10;
  play->fieldOfView = c.cameraFov;
  play->farClipPlane = 800;
  play->SetFollow(&groupObj->transform());
  play->SetLookAt(&groupObj->transform());
  play->followOffset = c.cameraOffset;
  play->lookAtOffset = c.aimOffset;
  play->groupFraming = GroupFraming::Dolly;
  play->groupFramingSize = c.framing;
  play->positionDamping = c.cameraDamping;
  play->aimDamping = c.cameraDamping;

  SceneObject* introObj = CreateObject("intro_vcam");
  introObj->transform().SetPosition(c.introPosition);
  introObj->transform().LookAt(c.introLookAt);
  auto* intro = introObj->AddComponent<VirtualCamera>();
  intro->priority = 20;
  intro->fieldOfView = c.introFov;
  intro->farClipPlane = 800;
  rally.introCamera = intro;
}

}  // namespace

// Only a DataError is handled: it is logged and leads to the bare view. The config is read in full
// before anything is created, so a failed read leaves no half-built court behind.
void BuildShowcaseScene(Scene&) {
  ShowcaseConfig config;
  try {
    config = ShowcaseConfig::Read(DataReader::Load(ShowcaseConfig::kFile));
  } catch (const DataError& e) {
    // Keep the game running with a bare view: camera, light and sky.
    Console::Error(std::string("Showcase not built: ") + e.what());
    SceneObject* cam = CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    CreateObject("Sun")->AddComponent<Light>();
    // Leaves before the overlay as well, so the bare view has no interface.
    return;
  }
  BuildEnvironment(config);
  BuildGround(config);
  BuildNet(config);
  BuildDecor(config);
  ShowcaseFigure* player = ShowcaseFigure::Build(config.figures[0]);
  ShowcaseFigure* opponent = ShowcaseFigure::Build(config.figures[1]);
  ShowcaseRally* rally = BuildBallAndRally(config, player, opponent);
  BuildCameras(config, *rally, player, opponent);
  // Reads its style separately and has its own fallback, so trouble with that data does not undo
  // the scene built above.
  BuildShowcaseOverlay();
}

}  // namespace netkick::scenes
