/*
 * Fills three stepped stands, one along each side of the court and one behind its far end, with
 * seated figures in random colours. BuildCrowd lays out the rows and calls Fan for each seat, and
 * every part takes its mesh or material from one Kit. The Kit lives only for the build; the
 * renderers' shared pointers keep its contents alive afterwards. Colours and seat offsets come
 * from Random, so the order of calls affects the result.
 */
#include "scenes/match/presentation/CrowdBuilder.h"

#include <map>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/presentation/feedback/CrowAnimationRandomizer.h"
#include "scenes/match/presentation/PresentationTuning.h"

using namespace engine;

namespace netkick::scenes {
namespace {

// Shared meshes and one material per colour, so a full crowd costs a handful of each.
struct Kit {
  std::shared_ptr<Mesh> body = Primitives::Capsule(0.2f, 0.62f, 10, 4);
  std::shared_ptr<Mesh> head = Primitives::Sphere(0.13f, 12, 8);
  std::shared_ptr<Mesh> arm = Primitives::Capsule(0.055f, 0.46f, 8, 3);
  std::shared_ptr<Mesh> legs = Primitives::Box(Vector3(0.34f, 0.22f, 0.4f));
  std::map<std::string, std::shared_ptr<Material>> materials;
  // The key is built from red, green and blue alone, so colours that differ only in alpha share
  // the material of whichever came first.
  std::shared_ptr<Material> Of(Color c) {
    std::string key = std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    auto& m = materials[key];
    if (!m) m = Material::Lit(c);
    return m;
  }
};

MeshRenderer* Part(const char* name, Transform* parent, const std::shared_ptr<Mesh>& mesh, std::shared_ptr<Material> m,
                   Vector3 at) {
  SceneObject* o = CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  auto* r = o->AddComponent<MeshRenderer>(mesh, std::move(m));
  r->castShadows = false;
  return r;
}

void Fan(Kit& kit, Transform* parent, Vector3 at, float yaw, const PresentationTuning& t) {
  SceneObject* fan = CreateObject("Fan", parent);
  fan->transform().SetLocalPosition(at);
  fan->transform().SetLocalEulerAngles(Vector3(0, yaw, 0));
  // Both colour lists need at least one entry, because the drawn index is used unchecked.
  Color shirt = t.shirts[static_cast<size_t>(Random::Range(0, static_cast<int>(t.shirts.size()) - 1))];
  Color skin = t.skins[static_cast<size_t>(Random::Range(0, static_cast<int>(t.skins.size()) - 1))];
  // Legs are the shirt colour moved 70% towards a dark tone: a red of 1 becomes 0.37. Deriving it
  // from the shirt adds at most one material per shirt colour.
  Part("Legs", &fan->transform(), kit.legs, kit.Of(Color::Lerp(shirt, Color(0.1f, 0.1f, 0.15f, 1), 0.7f)), {0, 0.11f, 0.12f});
  SceneObject* body = CreateObject("body", &fan->transform());
  body->transform().SetLocalPosition({0, 0.45f, 0});
  Part("Torso", &body->transform(), kit.body, kit.Of(shirt), {0, 0.1f, 0});
  Part("head", &body->transform(), kit.head, kit.Of(skin), {0, 0.55f, 0});
  for (const char* side : {"arm_l", "arm_r"}) {
    SceneObject* arm = CreateObject(side, &body->transform());
    // The fifth letter tells left from right. The arm object is the shoulder and the sleeve hangs
    // 0.2 below it, so turning the object swings the arm from its top.
    arm->transform().SetLocalPosition({side[4] == 'l' ? -0.24f : 0.24f, 0.3f, 0});
    Part("Sleeve", &arm->transform(), kit.arm, kit.Of(skin), {0, -0.2f, 0});
  }
  auto* animator = fan->AddComponent<Animator>();
  // Loaded before the randomizer is added, so that component finds an animator with its controller
  // in place.
  animator->LoadController("animation/crowd.json");
  fan->AddComponent<CrowAnimationRandomizer>();
}

}  // namespace

SceneObject* BuildCrowd(const PresentationTuning& t, float courtWidth, float courtLength) {
  Kit kit;
  SceneObject* crowd = CreateObject("Crowd");
  Transform* root = &crowd->transform();
  auto step = kit.Of(t.standColor);
  auto seat = kit.Of(t.seatColor);
  // A standLength of 20 with 10 fans gives 2 units each; the check avoids dividing by zero when
  // rows are empty. All three stands use this spacing.
  float spacing = t.crowdPerRow > 0 ? t.standLength / t.crowdPerRow : 1;
  auto stand = [&](Vector3 origin, Vector3 across, Vector3 back, float yaw, float length, int perRow) {
    for (int r = 0; r < t.crowdRows; ++r) {
      Vector3 rowAt = origin + back * (r * t.rowDepth) + Vector3(0, r * t.rowRise, 0);
      // With a rowRise of 0.5, the third row is 2 * 0.5 + 0.3 = 1.3 high. Its box is centred at
      // 0.65 to stand on the ground, and its fans start at 1.3, on top of it.
      float height = r * t.rowRise + 0.3f;  // from the ground to the seat
      // The directions can be negative, as on the left stand, so abs keeps the box's size
      // positive.
      Vector3 size = glm::abs(across) * length + glm::abs(back) * t.rowDepth + Vector3(0, height, 0);
      MeshRenderer* riser = Part("Step", root, Primitives::Box(size), r % 2 ? seat : step, Vector3(rowAt.x, height / 2, rowAt.z));
      riser->castShadows = false;
      for (int i = 0; i < perRow; ++i) {
        // The half step centres the row: for a length of 20 and 10 fans it runs from -9 to 9, and
        // the random shift breaks up the even line.
        float along = -length / 2 + spacing * (i + 0.5f) + Random::Range(-0.12f, 0.12f);
        Fan(kit, root, rowAt + across * along + Vector3(0, 0.3f, 0), yaw, t);
      }
    }
  };
  float side = courtWidth / 2 + t.standDistance - 3;
  stand({-side, 0, 0}, {0, 0, 1}, {-1, 0, 0}, 90, t.standLength, t.crowdPerRow);
  stand({side, 0, 0}, {0, 0, 1}, {1, 0, 0}, -90, t.standLength, t.crowdPerRow);
  // Scales the side rows' count to the wider far end, and the cast drops any fraction: 10 per 20
  // units over a width of 25 gives 12.
  int farCount = static_cast<int>(t.crowdPerRow * (courtWidth + 2 * t.standDistance) / t.standLength);
  stand({0, 0, courtLength / 2 + t.standDistance - 2.5f}, {1, 0, 0}, {0, 0, 1}, 180, courtWidth + 2 * side - 2, farCount);
  return crowd;
}

}  // namespace netkick::scenes
