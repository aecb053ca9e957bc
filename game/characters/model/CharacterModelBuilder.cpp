/*
 * Builds one model's object tree from a rig and a look. Joints come first, as nested nodes kept in
 * a map by name; then body, hair and accessory parts are hung on them, with a mesh from MeshFor
 * and a material from the model's Wardrobe. The prefab component on the root carries the model's
 * data to later users. Materials are made anew for each build, while meshes stay in a static
 * cache.
 */
#include "game/characters/model/CharacterModelBuilder.h"

#include <map>
#include <tuple>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "game/characters/CharacterPrefab.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Mesh;
using engine::Vector3;

// One mesh per shape and size for the whole run: every model shares them.
std::shared_ptr<Mesh> MeshFor(const RigPart& p) {
  static std::map<std::tuple<int, float, float, float, float, float>, std::shared_ptr<Mesh>> cache;
  // The key holds every dimension, including those the shape does not use. A sphere's length still
  // takes part, but it is equal between spheres read from data, because ReadPart leaves the
  // default in place.
  auto key = std::make_tuple(static_cast<int>(p.mesh), p.radius, p.length, p.size.x, p.size.y, p.size.z);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  std::shared_ptr<Mesh> m;
  switch (p.mesh) {
    // The length is raised to at least twice the radius, room for the two round ends: radius 0.1
    // with length 0.15 is built 0.2 long.
    case RigMesh::Capsule: m = engine::Primitives::Capsule(p.radius, std::max(p.length, 2 * p.radius), 14, 5); break;
    case RigMesh::Sphere: m = engine::Primitives::Sphere(p.radius, 18, 10); break;
    case RigMesh::Cylinder: m = engine::Primitives::Cylinder(p.radius, p.length, 16); break;
    case RigMesh::Box: m = engine::Primitives::Box(p.size); break;
  }
  cache[key] = m;
  return m;
}

std::shared_ptr<Material> Surface(Color c, float specular, float shininess) {
  auto m = Material::Lit(c);
  m->specular = specular;
  m->shininess = shininess;
  return m;
}

// The materials of one look, by the slot names that rig parts carry. Slots can share one: a
// T-shirt puts the same cloth on torso, waist and sleeve, so a change to that material shows on
// all three.
class Wardrobe {
 public:
  explicit Wardrobe(const CharacterLook& look) {
    auto skin = Surface(look.skin, 0.12f, 18);
    auto cloth = Surface(look.shirt, 0.04f, 8);
    bool shirt = look.shirtStyle != ShirtStyle::None;
    bool sleeves = look.shirtStyle == ShirtStyle::TShirt;
    bool waist = look.shirtStyle == ShirtStyle::TShirt || look.shirtStyle == ShirtStyle::Tank;
    slots_["skin"] = skin;
    slots_["torso"] = shirt ? cloth : skin;
    slots_["waist"] = waist ? cloth : skin;
    slots_["sleeve"] = sleeves ? cloth : skin;
    // Unlike "sleeve", which falls back to skin, this slot exists only with sleeves, so parts that
    // use it are not built for other shirts.
    if (sleeves) slots_["sleeve_cloth"] = cloth;
    slots_["shorts"] = Surface(look.shorts, 0.04f, 8);
    slots_["hair"] = Surface(look.hair, 0.2f, 24);
    slots_["accent"] = Surface(look.accent, 0.1f, 16);
    slots_["eye"] = Surface(Color::FromHex(0x1A1410), 0.5f, 40);
    slots_["mouth"] = Surface(Color::Lerp(look.skin, Color::FromHex(0x5A1E1E), 0.55f), 0.05f, 8);
    if (look.anklet) slots_["anklet"] = Surface(*look.anklet, 0.3f, 30);
  }
  // Null for a slot this look leaves out (no sleeves, no anklet).
  std::shared_ptr<Material> Of(const std::string& slot) const {
    auto it = slots_.find(slot);
    return it == slots_.end() ? nullptr : it->second;
  }

 private:
  std::map<std::string, std::shared_ptr<Material>> slots_;
};

void AddPart(const RigPart& p, engine::Transform& joint, const Wardrobe& wardrobe, float width, int index) {
  std::shared_ptr<Material> material = wardrobe.Of(p.material);
  if (!material) return;
  engine::SceneObject* o = engine::CreateObject(joint.Object().name() + "_part" + std::to_string(index), &joint);
  bool head = p.joint == "head" || p.joint == "neck";
  float girth = head ? 1.0f : width;
  // Width stretches offset and size alike in x and z, so parts keep their fit as the body widens:
  // at width 1.2 an offset of (0.1, 0.3, 0) becomes (0.12, 0.3, 0). Head and neck keep a girth of
  // 1.
  o->transform().SetLocalPosition(head ? p.position : Vector3(p.position.x * girth, p.position.y, p.position.z * girth));
  o->transform().SetLocalEulerAngles(p.euler);
  o->transform().SetLocalScale(Vector3(p.scale.x * girth, p.scale.y, p.scale.z * girth));
  o->AddComponent<engine::MeshRenderer>(MeshFor(p), material);
}

void AddVersusSparkles(engine::SceneObject& root) {
  engine::SceneObject* o = engine::CreateObject("VersusParticles", &root.transform());
  o->transform().SetLocalPosition(Vector3(0, 0.05f, 0));
  auto* ps = o->AddComponent<engine::ParticleSystem>();
  ps->shape = engine::ParticleShape::Sphere;
  ps->radius = 0.45f;
  ps->startSpeed = engine::MinMax(0.3f, 0.9f);
  ps->startLifetime = engine::MinMax(0.8f, 1.4f);
  ps->startSize = engine::MinMax(0.04f, 0.09f);
  ps->force = Vector3(0, 1.2f, 0);
  ps->rateOverTime = 28;
  ps->startColorChoices = {Color::FromHex(0xFFD54F), Color::FromHex(0xFFF59D), Color::FromHex(0xFFFFFF)};
  o->SetActive(false);
}

}  // namespace

engine::SceneObject* CharacterModelBuilder::Build(const CharacterModelData& model, engine::Transform* parent) {
  engine::BuildScope scope;
  const CharacterRig& rig = *model.rig;
  engine::SceneObject* root = engine::CreateObject(model.name, parent);
  // Multiplies with the girth of the parts: height 1.1 and width 1.2 make an unrotated body part
  // 1.32 times as wide but 1.1 times as tall.
  root->transform().SetLocalScale(Vector3(model.look.height));

  // The empty name stands for the root, so a joint without a parent is found here like any other.
  std::map<std::string, engine::Transform*> joints{{"", &root->transform()}};
  for (const RigJoint& j : rig.joints) {
    engine::SceneObject* o = engine::CreateObject(j.name, joints.at(j.parent));
    o->transform().SetLocalPosition(j.position);
    joints[j.name] = &o->transform();
  }
  Wardrobe wardrobe(model.look);
  int index = 0;
  auto add = [&](const std::vector<RigPart>& parts) {
    // The index also advances for parts that AddPart then skips for want of a material, so the
    // numbers in object names can have gaps.
    for (const RigPart& p : parts)
      if (p.gender.empty() || p.gender == model.look.gender) AddPart(p, *joints.at(p.joint), wardrobe, model.look.width, index++);
  };
  add(rig.parts);
  // CharacterLook::FromReader has checked both names against the rig. A look changed after that
  // must still use names the rig has, or at() throws std::out_of_range.
  add(rig.hairStyles.at(model.look.hairStyle));
  add(rig.accessories.at(model.look.accessory));

  engine::SceneObject* ball = engine::CreateObject(rig.fakeBallName, &root->transform());
  ball->transform().SetLocalPosition(rig.fakeBallPosition);

  auto* prefab = root->AddComponent<CharacterPrefab>();
  prefab->look = model.look;
  prefab->fakeBall = ball;
  prefab->avatar = rig.name;
  prefab->strikesConfig = model.strikes;
  prefab->controller = model.controller;
  auto* animator = root->AddComponent<engine::Animator>();
  animator->SetController(model.controller);
  animator->SetEnabled(false);
  prefab->animator = animator;
  if (model.versusParticles) {
    AddVersusSparkles(*root);
    prefab->particleInVersus = root->FindChild("VersusParticles");
  }
  return root;
}
