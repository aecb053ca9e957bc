#pragma once
// A court character's designer data: how it plays (trap first or strike at once, strike chosen
// early, walk home after attacking), its precision budget, the coins it pays when beaten, its
// attribute levels and the model template it wears ("Characters/" + prefabName).
//
// Shared: currentPrecisionLife is run-time state written into the one asset every user holds.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/cards/AttributeDataSO.h"

namespace engine {
class DataReader;
class Transform;
}  // namespace engine
class CharacterPrefab;

class CharacterConfig {
 public:
  static constexpr const char* kTemplateFolder = "Characters/";

  std::string id;  // how tournaments and scenes refer to this asset
  std::string matchType;
  std::vector<std::string> names;  // [0] short name for the ladder icons, [1] display name
  std::string flag;                // sprite paths under the assets folder
  std::string backgroundImage;
  bool calculateStrikeBefore = false;
  bool moveToCenterOfCourt = false;
  bool controlBall = true;
  float precisionLife = 5;
  // Share of its aimed shots that go wrong (long, wide or into the net); 0: it never errs.
  float errorRate = 0;
  // Run-time: added to errorRate by the "easier after losses" assist for the match at hand.
  float errorBonus = 0;
  int coins = 100;
  float currentPrecisionLife = 0;

  // The display name (names[1]), cached in _name.
  const std::string& name();
  const std::string& prefabName() const { return _prefabName; }
  void SetPrefabName(std::string prefab) { _prefabName = std::move(prefab); }
  std::string PrefabPath() const { return kTemplateFolder + _prefabName; }

  // Builds a fresh copy of the model template under `parent` and returns its CharacterPrefab;
  // null, with the reason in the log, when the template is missing or carries no CharacterPrefab.
  CharacterPrefab* GetPrefab(engine::Transform* parent = nullptr) const;

  float GetAccuracyValue() const { return Value(CharacterAttribute::Accuracy, _accuracyLevel); }
  float GetAgilityValue() const { return Value(CharacterAttribute::Agility, _agilityLevel); }
  float GetRangeValue() const { return Value(CharacterAttribute::Range, _rangeLevel); }
  float GetReactionValue() const { return Value(CharacterAttribute::Reaction, _reactionLevel); }

  // The localised stage name for the four tournament stages; any other label unchanged.
  std::string GetMatchTypeName() const;
  // The General table key of a stage label, empty when it names none of the four.
  static std::string MatchTypeKey(const std::string& matchType);

  void SetAttributes(const AttributeDataSO* data, int accuracyLevel, int agilityLevel, int rangeLevel, int reactionLevel);
  const AttributeDataSO* attributeData() const { return _attributeData; }

  using AttributeLookup = std::function<const AttributeDataSO*(const std::string&)>;
  // Reads one asset; throws engine::DataError naming the field (unknown attribute table, a
  // level outside its table, fewer than two names, ...).
  static std::unique_ptr<CharacterConfig> FromReader(const engine::DataReader& reader, const AttributeLookup& attributes);

 private:
  float Value(CharacterAttribute attribute, int level) const;

  std::string _prefabName;
  std::string _name;
  const AttributeDataSO* _attributeData = nullptr;
  int _accuracyLevel = 0;
  int _agilityLevel = 0;
  int _rangeLevel = 0;
  int _reactionLevel = 0;
};
