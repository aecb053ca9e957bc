#pragma once
// The court characters' skeleton and body from data (assets/characters/rig.json): named joints
// with their rest positions, the body parts (primitive meshes) hung on them, the hair styles and
// head accessories a look can pick, and the skeleton ball's node.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class DataReader;
}

struct RigJoint {
  std::string name;
  std::string parent;  // empty: the model's root
  engine::Vector3 position{0, 0, 0};
};

enum class RigMesh { Capsule, Sphere, Cylinder, Box };

struct RigPart {
  std::string joint;
  RigMesh mesh = RigMesh::Sphere;
  float radius = 0.1f;
  float length = 0.2f;
  engine::Vector3 size{0.1f, 0.1f, 0.1f};  // boxes
  engine::Vector3 position{0, 0, 0};
  engine::Vector3 euler{0, 0, 0};
  engine::Vector3 scale{1, 1, 1};
  std::string material;
  std::string gender;  // empty: every build
};

class CharacterRig {
 public:
  static constexpr const char* kFile = "characters/rig.json";

  std::string name;
  std::vector<RigJoint> joints;  // parents before children
  std::string fakeBallName = "fakeBall";
  engine::Vector3 fakeBallPosition{0, 1, 0.4f};
  std::vector<RigPart> parts;
  std::map<std::string, std::vector<RigPart>> hairStyles;
  std::map<std::string, std::vector<RigPart>> accessories;

  const RigJoint* FindJoint(const std::string& name) const;

  // Throws engine::DataError: unknown parents, joints named twice, parts on unknown joints.
  static std::shared_ptr<const CharacterRig> FromReader(const engine::DataReader& reader);
  // Read once per process and shared.
  static std::shared_ptr<const CharacterRig> Load(const std::string& relativePath = kFile);
};
