/*
 * Builds one card look from a data record, reporting an empty id through the reader. The colour
 * reads are handed the members' initial values as their second argument.
 */
#include "game/cards/CardVisualsSO.h"

#include "engine/data/DataReader.h"

std::unique_ptr<CardVisualsSO> CardVisualsSO::FromReader(const engine::DataReader& r) {
  auto v = std::make_unique<CardVisualsSO>();
  v->_id = r.String("id");
  if (v->_id.empty()) r.Fail("id", "must not be empty");
  v->_tier = r.String("tier");
  v->_tierImage = r.String("tierImage");
  v->_variantLetter = r.Enum<VariantType>("variantLetter", {{"A", VariantType::A}, {"B", VariantType::B}});
  v->_activeStarColor = r.Color("activeStarColor", v->_activeStarColor);
  v->_inactiveStarColor = r.Color("inactiveStarColor", v->_inactiveStarColor);
  return v;
}
