#pragma once
// A booster's hint: its icon shows while the coin balance covers the booster's price.
#include "engine/core/Component.h"

class BoosterAbstractSO;

class CardAlert : public engine::Component {
 public:
  BoosterAbstractSO* _booster = nullptr;
  engine::SceneObject* alertIcon = nullptr;

  void Update() override;
};
