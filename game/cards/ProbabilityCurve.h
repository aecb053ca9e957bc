#pragma once
// A designer's curve through keys (time, value), straight between keys and flat outside them.
// Boosters map a uniform draw in [0, 1] through it to choose a possibility.
#include <string>
#include <vector>

namespace engine {
class DataReader;
}

class ProbabilityCurve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
  };

  ProbabilityCurve() = default;
  explicit ProbabilityCurve(std::vector<Key> keys);

  const std::vector<Key>& keys() const { return keys_; }
  size_t length() const { return keys_.size(); }
  float Evaluate(float time) const;

  // An array of {"time", "value"} objects in increasing time; throws engine::DataError.
  static ProbabilityCurve FromReader(const engine::DataReader& reader, const std::string& field);

 private:
  std::vector<Key> keys_;
};
