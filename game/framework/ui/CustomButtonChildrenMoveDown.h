#pragma once
// A custom button whose press also moves chosen objects (a label, an icon) by a displacement.
#include <vector>

#include "game/framework/ui/CustomButton.h"

class CustomButtonChildrenMoveDown : public CustomButton {
 public:
  engine::Vector3 displacement{0, -5, 0};
  std::vector<engine::Ref<engine::SceneObject>> gameObjectsToMoveDown;

 protected:
  void GetInformations() override;
  void PressEffect() override;
  void ReleaseEffect() override;

 private:
  std::vector<std::pair<engine::Ref<engine::SceneObject>, engine::Vector3>> originalPositions;
};
