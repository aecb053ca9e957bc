#pragma once
// The component on the root of every character model template: the skeleton ball the real ball
// follows while the character traps it, the model's animator and controller (copied onto the
// court character's animator when the model is swapped in), the rig it was authored on, an
// optional versus-screen effect and the strikes this character can perform.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/characters/StrikesConfig.h"
#include "game/characters/model/CharacterLook.h"

namespace engine {
class Animator;
class AnimatorController;
}  // namespace engine

class CharacterPrefab : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> fakeBall;
  // The model's own animator: off while the model is worn on the court (the court character's
  // animator drives it there), on where the model stands alone, as on the versus screen.
  engine::Ref<engine::Animator> animator;
  std::shared_ptr<const engine::AnimatorController> controller;
  std::string avatar;  // the rig the clips were authored against
  engine::Ref<engine::SceneObject> particleInVersus;
  std::vector<StrikesConfig> strikesConfig;
  CharacterLook look;  // what this copy was made wearing

  bool WantsUpdate() const override { return false; }
};
