#pragma once
// Makes a character model's scene objects: the rig's joints as named nodes, the body parts as
// meshes in the look's colours, the skeleton ball, and on the root a CharacterPrefab with the
// model's animator (switched off: the court character's animator drives a worn model).
#include <memory>
#include <string>
#include <vector>

#include "game/characters/StrikesConfig.h"
#include "game/characters/model/CharacterLook.h"
#include "game/characters/model/CharacterRig.h"

namespace engine {
class AnimatorController;
class SceneObject;
class Transform;
}  // namespace engine

struct CharacterModelData {
  std::string name;
  std::shared_ptr<const CharacterRig> rig;
  std::shared_ptr<const engine::AnimatorController> controller;
  CharacterLook look;
  std::vector<StrikesConfig> strikes;
  bool versusParticles = false;
};

class CharacterModelBuilder {
 public:
  static engine::SceneObject* Build(const CharacterModelData& model, engine::Transform* parent);
};
