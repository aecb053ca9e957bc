#pragma once
// Opacity and interaction for a whole subtree: views fade through it, and a group that does
// not block raycasts lets touches fall through to what lies below.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnDestroy() override;

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Whether the groups above `object` (itself included) allow interaction.
  static bool AllowsInteraction(const SceneObject& object);
};

}  // namespace engine
