/*
 * Loads the five level tables from a data record and hands out the one matching an attribute; an
 * empty table stops the load, so entry 0 exists in any object FromReader returns.
 */
#include "game/cards/AttributeDataSO.h"

#include "engine/data/DataReader.h"

const std::vector<float>& AttributeDataSO::Values(CharacterAttribute attribute) const {
  switch (attribute) {
    case CharacterAttribute::Accuracy: return _accuracyValues;
    case CharacterAttribute::Composure: return _composureValues;
    case CharacterAttribute::Range: return _rangeValues;
    case CharacterAttribute::Reaction: return _reactionValues;
    case CharacterAttribute::Agility: return _agilityValues;
  }
  // Reached only by a value outside the enum, such as one cast from an integer; the accuracy table
  // stands in.
  return _accuracyValues;
}

std::unique_ptr<AttributeDataSO> AttributeDataSO::FromReader(const engine::DataReader& r) {
  auto a = std::make_unique<AttributeDataSO>();
  a->_id = r.String("id");
  auto table = [&](const char* field, std::vector<float>& out) {
    out = r.Floats(field);
    if (out.empty()) r.Fail(field, "must hold at least the value for level 0");
  };
  table("accuracyValues", a->_accuracyValues);
  table("composureValues", a->_composureValues);
  table("agilityValues", a->_agilityValues);
  table("rangeValues", a->_rangeValues);
  table("reactionValues", a->_reactionValues);
  return a;
}
