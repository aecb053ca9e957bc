#pragma once
// The numbers the match code uses for each attribute level: entry n of a table is the value at
// level n, entry 0 the value with no bonus.
//   accuracy: scale of the landing marker; composure: the composure limit;
//   agility: running speed (m/s); range: reach to play the ball and the target ring's size (m);
//   reaction: share of a shot's flight, in percent, that passes before the character reacts.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class DataReader;
}

enum class CharacterAttribute { Accuracy = 0, Composure = 1, Range = 2, Reaction = 3, Agility = 4 };

class AttributeDataSO {
 public:
  const std::string& id() const { return _id; }
  const std::vector<float>& AccuracyValues() const { return _accuracyValues; }
  const std::vector<float>& ComposureValues() const { return _composureValues; }
  const std::vector<float>& AgilityValues() const { return _agilityValues; }
  const std::vector<float>& RangeValues() const { return _rangeValues; }
  const std::vector<float>& ReactionValues() const { return _reactionValues; }
  const std::vector<float>& Values(CharacterAttribute attribute) const;

  // Every table must hold at least the value for level 0; throws engine::DataError.
  static std::unique_ptr<AttributeDataSO> FromReader(const engine::DataReader& reader);

 private:
  std::string _id;
  std::vector<float> _accuracyValues;
  std::vector<float> _composureValues;
  std::vector<float> _agilityValues;
  std::vector<float> _rangeValues;
  std::vector<float> _reactionValues;
};
