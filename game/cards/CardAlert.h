#pragma once
// A booster's hint: its icon shows while the coin balance covers the booster's price. Given the
// whole catalog instead (the menu's Cards entry), it shows while any booster is affordable or any
// collected card's upgrade is due and paid for by the balance.
#include "engine/core/Component.h"

class BoosterAbstractSO;
class CardCatalog;

class CardAlert : public engine::Component {
 public:
  BoosterAbstractSO* _booster = nullptr;
  CardCatalog* catalog = nullptr;
  engine::SceneObject* alertIcon = nullptr;

  void Update() override;
};
