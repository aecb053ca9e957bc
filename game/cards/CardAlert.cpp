#include "game/cards/CardAlert.h"

#include "engine/core/SceneObject.h"
#include "game/cards/BoosterAbstractSO.h"
#include "game/economy/CoinsManager.h"

void CardAlert::Update() {
  if (!alertIcon || !_booster) return;
  const bool affordable = CoinsManager::currentCoins >= _booster->Price();
  if (alertIcon->activeSelf() != affordable) alertIcon->SetActive(affordable);
}
