/*
 * Evaluates a piecewise linear curve and reads its keys from data, rejecting a key earlier than
 * the one before it, since Evaluate relies on that order.
 */
#include "game/cards/ProbabilityCurve.h"

#include "engine/data/DataReader.h"

ProbabilityCurve::ProbabilityCurve(std::vector<Key> keys) : keys_(std::move(keys)) {}

float ProbabilityCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  for (size_t i = 1; i < keys_.size(); ++i) {
    const Key& a = keys_[i - 1];
    const Key& b = keys_[i];
    // The first key at or after the time ends the segment. Between (0, 0) and (1, 4), time 0.25
    // gives 1.
    if (time <= b.time) {
      float span = b.time - a.time;
      return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
    }
  }
  return keys_.back().value;
}

ProbabilityCurve ProbabilityCurve::FromReader(const engine::DataReader& r, const std::string& field) {
  std::vector<Key> keys;
  for (const auto& k : r.Array(field)) {
    Key key{k.Float("time"), k.Float("value")};
    if (!keys.empty() && key.time < keys.back().time) k.Fail("time", "keys must be in increasing time");
    keys.push_back(key);
  }
  return ProbabilityCurve(std::move(keys));
}
