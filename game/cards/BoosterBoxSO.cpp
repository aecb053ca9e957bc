/*
 * Opens the linked pack _quantity times, and resolves that pack by id at load, refusing an unknown
 * one.
 */
#include "game/cards/BoosterBoxSO.h"

#include "engine/data/DataReader.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/cards/BoosterPackSO.h"

void BoosterBoxSO::OpenBooster() {
  if (!_packData) return;
  engine::PreferenceStore::Transaction saveTogether;  // the whole box, or none of it
  // Each opening adds to the pack's result pool without clearing it, so a box of 5 over a pack of
  // 3 adds up to 15 cards.
  for (int i = 0; i < _quantity; ++i) _packData->OpenBooster();
}

std::unique_ptr<BoosterBoxSO> BoosterBoxSO::FromReader(const engine::DataReader& r,
                                                       const std::function<BoosterPackSO*(const std::string&)>& pack) {
  auto box = std::make_unique<BoosterBoxSO>();
  box->ReadCommon(r);
  std::string packId = r.String("pack");
  box->_packData = pack(packId);
  if (!box->_packData) r.Fail("pack", "names no booster pack \"" + packId + "\"");
  return box;
}
