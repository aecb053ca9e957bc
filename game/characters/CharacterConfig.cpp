/*
 * Builds a character's settings from a data reader, refusing bad values on the way in, and answers
 * lookups on them afterwards. FromReader resolves the attribute table, checks the levels against
 * it and stores both through SetAttributes; Value later turns a level into its number from that
 * table. The lookups don't rely on that loading: a missing name, template, table or text is logged
 * and gives a fallback or null.
 */
#include "game/characters/CharacterConfig.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/data/DataReader.h"
#include "engine/text/Localization.h"
#include "game/characters/CharacterPrefab.h"

namespace {

// The unsigned char parameter matters: tolower is undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Used for error messages; a value outside the enum gives "?".
const char* AttributeName(CharacterAttribute a) {
  switch (a) {
    case CharacterAttribute::Accuracy: return "accuracy";
    case CharacterAttribute::Composure: return "composure";
    case CharacterAttribute::Range: return "range";
    case CharacterAttribute::Reaction: return "reaction";
    case CharacterAttribute::Agility: return "agility";
  }
  return "?";
}

}  // namespace

// Returns a reference to the cached _name, which the next call writes again, so copy it if it must
// be kept. With fewer than two entries it falls back to the first one, or to the id when there are
// none.
const std::string& CharacterConfig::name() {
  if (names.size() >= 2) {
    _name = names[1];
  } else {
    engine::Console::Warning(fmt::format("CharacterConfig '{}': no display name (names holds {} entries)", id, names.size()));
    _name = names.empty() ? id : names[0];
  }
  return _name;
}

// Callers must be ready for null: it comes back when the template is missing, when no copy could
// be made, or when the copy carries no CharacterPrefab.
CharacterPrefab* CharacterConfig::GetPrefab(engine::Transform* parent) const {
  std::string path = PrefabPath();
  if (!engine::Resources::Has(path)) {
    engine::Console::Error(fmt::format("CharacterConfig '{}': no model template '{}'", id, path));
    return nullptr;
  }
  engine::SceneObject* copy = engine::Resources::Instantiate(path, parent);
  CharacterPrefab* prefab = copy ? copy->GetComponent<CharacterPrefab>() : nullptr;
  if (copy && !prefab) engine::Console::Error(fmt::format("CharacterConfig '{}': the template '{}' carries no CharacterPrefab", id, path));
  return prefab;
}

// A missing or empty table gives 0. That case has to be ruled out first, because with no entries
// last would be -1 and the clamp below would have no valid range.
float CharacterConfig::Value(CharacterAttribute attribute, int level) const {
  if (!_attributeData || _attributeData->Values(attribute).empty()) {
    engine::Console::Error(fmt::format("CharacterConfig '{}': no {} table", id, AttributeName(attribute)));
    return 0;
  }
  const std::vector<float>& table = _attributeData->Values(attribute);
  int last = static_cast<int>(table.size()) - 1;
  if (level < 0 || level > last) {
    // The loader refuses such levels; one set from code is held to the table instead of reading past it.
    engine::Console::Error(fmt::format("CharacterConfig '{}': {} level {} is outside its table (0 to {})", id,
                                       AttributeName(attribute), level, last));
    // With five entries, level 7 reads entry 4 and level -1 reads entry 0.
    level = std::clamp(level, 0, last);
  }
  return table[static_cast<size_t>(level)];
}

// Compares the whole label without regard to case, so "Semi Final" gives "main_semi" and is not
// mistaken for "final". An unknown label gives an empty key.
std::string CharacterConfig::MatchTypeKey(const std::string& matchType) {
  static const std::pair<const char*, const char*> kStages[] = {
      {"eighth final", "main_eighth"}, {"quarter final", "main_quarter"}, {"semi final", "main_semi"}, {"final", "main_final"}};
  std::string label = Lower(matchType);
  for (const auto& [stage, key] : kStages)
    if (label == stage) return key;
  return {};
}

// The raw label is the fallback throughout: silently for an unknown stage, with a warning when a
// known stage has no text.
std::string CharacterConfig::GetMatchTypeName() const {
  std::string key = MatchTypeKey(matchType);
  if (key.empty()) return matchType;
  const engine::Localization* loc = engine::Localization::Get();
  std::optional<std::string> text = loc ? loc->GetString("General", key) : std::nullopt;
  if (!text || text->empty()) {
    engine::Console::Warning(fmt::format("CharacterConfig '{}': no text for '{}' in the General table", id, key));
    return matchType;
  }
  return *text;
}

// Levels are stored unchecked here. The four are plain ints told apart by position alone, so
// swapped arguments would compile unnoticed.
void CharacterConfig::SetAttributes(const AttributeDataSO* data, int accuracyLevel, int agilityLevel, int rangeLevel,
                                    int reactionLevel) {
  _attributeData = data;
  _accuracyLevel = accuracyLevel;
  _agilityLevel = agilityLevel;
  _rangeLevel = rangeLevel;
  _reactionLevel = reactionLevel;
}

std::unique_ptr<CharacterConfig> CharacterConfig::FromReader(const engine::DataReader& r, const AttributeLookup& attributes) {
  auto c = std::make_unique<CharacterConfig>();
  c->id = r.String("id");
  c->_prefabName = r.String("prefabName");
  if (c->_prefabName.empty()) r.Fail("prefabName", "must name a model template");
  c->matchType = r.String("matchType", "");
  c->names = r.Strings("names");
  // name() reads the second entry as the display name, hence the minimum of two.
  if (c->names.size() < 2) r.Fail("names", "must hold the short name and the display name");
  c->flag = r.String("flag", "");
  c->backgroundImage = r.String("backgroundImage", "");
  c->calculateStrikeBefore = r.Bool("calculateStrikeBefore", false);
  c->moveToCenterOfCourt = r.Bool("moveToCenterOfCourt", false);
  c->controlBall = r.Bool("controlBall", true);
  c->precisionLife = r.Float("precisionLife", 5);
  if (!std::isfinite(c->precisionLife) || c->precisionLife < 0) r.Fail("precisionLife", "must be a number of 0 or more");
  c->errorRate = r.Float("errorRate", 0);
  // Stated as a negated range so that NaN is refused as well.
  if (!(c->errorRate >= 0 && c->errorRate <= 1)) r.Fail("errorRate", "must be a share from 0 to 1");
  c->coins = r.Int("coins", 100);
  if (c->coins < 0) r.Fail("coins", "must be 0 or more");
  // Copied only after the check above, so the running value starts full and valid.
  c->currentPrecisionLife = c->precisionLife;

  std::string table = r.String("attributeData");
  // An empty lookup counts the same as a table that can't be found. The code below dereferences
  // data, so it depends on Fail not returning.
  const AttributeDataSO* data = attributes ? attributes(table) : nullptr;
  if (!data) r.Fail("attributeData", "names no attribute table: \"" + table + "\"");
  auto level = [&](const char* key, CharacterAttribute a) {
    int v = r.Int(key, 0);
    // A table of five values accepts levels 0 to 4; an empty one makes last -1, so even the
    // default level 0 is refused.
    int last = static_cast<int>(data->Values(a).size()) - 1;
    if (v < 0 || v > last) r.Fail(key, fmt::format("must be a level from 0 to {}", last));
    return v;
  };
  // C++ doesn't fix the order in which these arguments are evaluated, so with several bad levels
  // any of them may be the one reported.
  c->SetAttributes(data, level("accuracyLevel", CharacterAttribute::Accuracy), level("agilityLevel", CharacterAttribute::Agility),
                   level("rangeLevel", CharacterAttribute::Range), level("reactionLevel", CharacterAttribute::Reaction));
  return c;
}
