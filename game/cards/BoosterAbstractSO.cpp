/*
 * Reads and checks the fields common to boosters, failing on an empty id, a negative price or a
 * quantity below 1; a price of 0 passes.
 */
#include "game/cards/BoosterAbstractSO.h"

#include "engine/data/DataReader.h"

void BoosterAbstractSO::ReadCommon(const engine::DataReader& r) {
  _id = r.String("id");
  if (_id.empty()) r.Fail("id", "must not be empty");
  _name = r.String("name");
  _price = r.Int("price", 300);
  if (_price < 0) r.Fail("price", "must not be negative");
  _isFree = r.Bool("isFree", false);
  _quantity = r.Int("quantity", 1);
  if (_quantity < 1) r.Fail("quantity", "must be at least 1");
}
