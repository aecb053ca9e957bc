/*
 * Parses the rig and refuses data that would break a build. The order of reading matters: joints
 * are stored first, because parts, hair styles and accessories are checked against them through
 * FindJoint. Load keeps each finished rig by its path and hands out shared const pointers, so
 * models can share one read-only rig.
 */
#include "game/characters/model/CharacterRig.h"


#include "engine/data/DataReader.h"

namespace {

// The defaults carry the caller's rules: hair and accessories fall back to the head and their own
// slot, while body parts get empty strings, which the checks after the call refuse.
RigPart ReadPart(const engine::DataReader& r, const std::string& defaultJoint, const std::string& defaultMaterial) {
  RigPart p;
  p.joint = r.String("joint", defaultJoint);
  p.mesh = r.Enum<RigMesh>("mesh", {{"capsule", RigMesh::Capsule}, {"sphere", RigMesh::Sphere},
                                    {"cylinder", RigMesh::Cylinder}, {"box", RigMesh::Box}});
  if (p.mesh == RigMesh::Box) {
    p.size = r.Vec3("size");
  } else {
    p.radius = r.Float("radius");
    if (p.radius <= 0) r.Fail("radius", "must be greater than 0");
  }
  if (p.mesh == RigMesh::Capsule || p.mesh == RigMesh::Cylinder) {
    p.length = r.Float("length");
    if (p.length <= 0) r.Fail("length", "must be greater than 0");
  }
  p.position = r.Vec3("position", engine::Vector3(0));
  p.euler = r.Vec3("euler", engine::Vector3(0));
  p.scale = r.Vec3("scale", engine::Vector3(1));
  p.material = r.String("material", defaultMaterial);
  p.gender = r.String("gender", "");
  return p;
}

void CheckJoint(const CharacterRig& rig, const engine::DataReader& r, const RigPart& p) {
  if (!rig.FindJoint(p.joint)) r.Fail("joint", "names no joint of the rig: \"" + p.joint + "\"");
}

std::map<std::string, std::vector<RigPart>> ReadSets(const CharacterRig& rig, const engine::DataReader& r, const char* key,
                                                     const char* material) {
  std::map<std::string, std::vector<RigPart>> sets;
  engine::DataReader all = r.Object(key);
  for (const std::string& name : all.Keys()) {
    // Makes the entry even when its array is empty, so a style without parts is still a name a
    // look may pick.
    std::vector<RigPart>& set = sets[name];
    for (const engine::DataReader& e : all.Array(name)) {
      set.push_back(ReadPart(e, "head", material));
      CheckJoint(rig, e, set.back());
    }
  }
  return sets;
}

}  // namespace

// The pointer aims into `joints` and becomes invalid once that vector grows.
const RigJoint* CharacterRig::FindJoint(const std::string& joint) const {
  for (const RigJoint& j : joints)
    if (j.name == joint) return &j;
  return nullptr;
}

std::shared_ptr<const CharacterRig> CharacterRig::FromReader(const engine::DataReader& r) {
  auto rig = std::make_shared<CharacterRig>();
  rig->name = r.String("name");
  for (const engine::DataReader& e : r.Array("joints")) {
    RigJoint j{e.String("name"), e.String("parent"), e.Vec3("position")};
    if (j.name.empty()) e.Fail("name", "must not be empty");
    if (rig->FindJoint(j.name)) e.Fail("name", "is used twice: \"" + j.name + "\"");
    // The joint itself is not stored yet, so it cannot be its own parent and parent chains can
    // form no loop. This order also lets the builder create each node under one it already has.
    if (!j.parent.empty() && !rig->FindJoint(j.parent))
      e.Fail("parent", "must name a joint listed before it: \"" + j.parent + "\"");
    rig->joints.push_back(std::move(j));
  }
  if (rig->joints.empty()) r.Fail("joints", "must hold at least one joint");
  engine::DataReader ball = r.Object("fakeBall");
  rig->fakeBallName = ball.String("name");
  rig->fakeBallPosition = ball.Vec3("position");
  for (const engine::DataReader& e : r.Array("parts")) {
    rig->parts.push_back(ReadPart(e, "", ""));
    CheckJoint(*rig, e, rig->parts.back());
    if (rig->parts.back().material.empty()) e.Fail("material", "must name the look's material slot");
  }
  rig->hairStyles = ReadSets(*rig, r, "hairStyles", "hair");
  rig->accessories = ReadSets(*rig, r, "accessories", "accent");
  return rig;
}

std::shared_ptr<const CharacterRig> CharacterRig::Load(const std::string& relativePath) {
  static std::map<std::string, std::shared_ptr<const CharacterRig>> cache;
  auto it = cache.find(relativePath);
  if (it != cache.end()) return it->second;
  auto rig = FromReader(engine::DataReader::Load(relativePath));
  // Reached only when reading succeeded; after a throw nothing is cached and the next call reads
  // the file again.
  cache[relativePath] = rig;
  return rig;
}
