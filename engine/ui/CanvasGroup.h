#pragma once
// Opacity and interaction for a whole subtree: views fade through it, and a group that does
// not block raycasts lets touches fall through to what lies below. Its fields are set through
// setters, which tell the canvases above that their element lists changed.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  ~CanvasGroup() override {
    if (ignoreParentGroups_) --ignoringParents_;
  }
  bool WantsUpdate() const override { return false; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks);
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore);
  // How many groups ignore the groups above them: while none does, nothing under a group that
  // lets rays through can take a ray.
  static int ignoringParents() { return ignoringParents_; }

  // Whether the groups above `object` (itself included) allow interaction.
  static bool AllowsInteraction(const SceneObject& object);
  // Bumped by every change of what AllowsInteraction reads of groups (a group's interactable or
  // ignore flags, its coming, going, enabling): with the parent and component changes, enough
  // for an active object to keep its answer.
  static uint64_t interactionChanges() { return interactionChanges_; }

 private:
  void Changed(bool interaction = true);
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
  static inline int ignoringParents_ = 0;
  static inline uint64_t interactionChanges_ = 0;
};

}  // namespace engine
