/*
 * Polls the coin balance on each update and switches a hint icon to match. With a catalog it looks
 * for an affordable booster, then for a card upgrade that can be bought; otherwise it checks its
 * single booster.
 */
#include "game/cards/CardAlert.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "game/cards/BoosterAbstractSO.h"
#include "game/cards/BoosterBoxSO.h"
#include "game/cards/BoosterPackSO.h"
#include "game/cards/CardCatalog.h"
#include "game/cards/CardParameters.h"
#include "game/economy/CoinsManager.h"

namespace {

bool UpgradeReady(const CardCatalog& catalog, int coins) {
  // A free upgrade counts at any balance; one priced 100 needs at least 100 coins.
  for (const auto& card : catalog.cards())
    if (card->HasUpgradePending() && (card->IsUpgradeFree() || card->GetUpgradePrice() <= coins)) return true;
  return false;
}

bool BoosterAffordable(const CardCatalog& catalog, int coins) {
  for (const auto& pack : catalog.packs())
    if (coins >= pack->Price()) return true;
  for (const auto& box : catalog.boxes())
    if (coins >= box->Price()) return true;
  return false;
}

}  // namespace

void CardAlert::Update() {
  if (!alertIcon) return;
  const int coins = CoinsManager::currentCoins;
  bool shown = false;
  // The catalog takes precedence over _booster when both are set. With neither, the icon stays as
  // it was.
  if (catalog)
    shown = BoosterAffordable(*catalog, coins) || UpgradeReady(*catalog, coins);
  else if (_booster)
    shown = coins >= _booster->Price();
  else
    return;
  // SetActive is called only when the state changes, not on each update.
  if (alertIcon->activeSelf() != shown) alertIcon->SetActive(shown);
}
