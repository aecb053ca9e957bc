#pragma once
// The range ring under the user's character: an outer ring sized by the character's reach, an
// inner disc, and one colour for the whole ring that tells whether the ball can be played.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

class TargetCharacter : public engine::Component {
 public:
  enum ColorCode { kCanAttack = 1, kOutOfRange = 2, kMissed = 3, kCloseRange = 4 };

  engine::Color _playerCanAttackColor{0.25f, 0.9f, 0.35f, 0.85f};
  engine::Color _playerOutOfRange{1.0f, 1.0f, 1.0f, 0.45f};
  engine::Color _playerCloseRange{1.0f, 0.8f, 0.2f, 0.8f};
  engine::Color _playerMissedColor{0.95f, 0.25f, 0.2f, 0.85f};
  std::vector<engine::Ref<engine::MeshRenderer>> _targetColors;
  engine::Ref<engine::SceneObject> _targetVisuals;
  engine::Ref<engine::SceneObject> _innerTarget;
  engine::Ref<engine::SceneObject> _outerTarget;

  void SetOuterSize(float size);
  void InnerSize(float size);
  // 1 can attack, 2 out of range, 3 missed, 4 close range; any other code changes nothing.
  void ChooseColor(int color);
  void SetColor(engine::Color color);
  engine::Color currentColor() const { return current_; }

  bool WantsUpdate() const override { return false; }

 private:
  engine::Color current_{1, 1, 1, 1};
};
