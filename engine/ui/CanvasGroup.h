#pragma once
// Opacity and interaction for a whole subtree: views fade through it, and a group that does
// not block raycasts lets touches fall through to what lies below.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  ~CanvasGroup() override { SetIgnoreParentGroups(false); }
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnDestroy() override;

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore) {
    if (ignore != ignoreParentGroups_) ignoringParents_ += ignore ? 1 : -1;
    ignoreParentGroups_ = ignore;
  }
  // How many groups ignore the groups above them: while none does, nothing under a group that
  // lets rays through can take a ray.
  static int ignoringParents() { return ignoringParents_; }

  // Whether the groups above `object` (itself included) allow interaction.
  static bool AllowsInteraction(const SceneObject& object);

 private:
  bool ignoreParentGroups_ = false;
  static inline int ignoringParents_ = 0;
};

}  // namespace engine
