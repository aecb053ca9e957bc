/*
 * Builds the function that turns one opponent entry of the tournament data into the character met
 * in a match. It finds the id in the roster, copies that character and lays the entry's optional
 * fields over the copy, so the roster's own values stay as they were. Attribute levels come last,
 * because an entry without them returns early.
 */
#include "game/progression/MatchOpponents.h"

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/data/DataReader.h"
#include "game/cards/AttributeDataSO.h"
#include "game/characters/CharacterConfig.h"
#include "game/characters/CharactersConfig.h"
#include "game/progression/MatchConfig.h"

TournamentsConfig::OpponentFactory MatchOpponents::From(const CharactersConfig& roster) {
  // The roster is captured by reference, so it must outlive the returned function.
  return [&roster](const engine::DataReader& r, const MatchConfig& match) -> std::shared_ptr<CharacterConfig> {
    const std::string id = r.String("id");
    CharacterConfig* original = nullptr;
    // The loop runs to the end, so with a repeated id the last roster entry wins.
    for (CharacterConfig* c : roster.characters)
      if (c->id == id) original = c;
    if (!original) return nullptr;
    auto opponent = std::make_shared<CharacterConfig>(*original);
    opponent->matchType = match.matchType;
    if (r.Has("coins")) {
      opponent->coins = r.Int("coins");
      if (opponent->coins < 0) r.Fail("coins", "must be 0 or more");
    }
    // A tournament may sharpen or soften its opponent's aim beyond the roster's.
    if (r.Has("precisionLife")) {
      // The copy brought the roster's current value along, so the base and the current value are
      // replaced together.
      opponent->precisionLife = opponent->currentPrecisionLife = r.Float("precisionLife");
      // Written as a negated test so that NaN, for which each comparison is false, is refused as
      // well.
      if (!(opponent->precisionLife >= 0)) r.Fail("precisionLife", "must be a number of 0 or more");
    }
    if (r.Has("errorRate")) {
      opponent->errorRate = r.Float("errorRate");
      if (!(opponent->errorRate >= 0 && opponent->errorRate <= 1)) r.Fail("errorRate", "must be a share from 0 to 1");
    }
    // One match may change how the opponent moves after a strike (the tutorial's lesson needs
    // him where he struck; later meetings walk home). A wrong value is logged and ignored.
    if (r.Has("moveToCenterOfCourt")) {
      if (r.json()["moveToCenterOfCourt"].is_boolean())
        opponent->moveToCenterOfCourt = r.Bool("moveToCenterOfCourt");
      else
        engine::Console::Warning(fmt::format("{}: {} must be true or false, found {}; {} keeps {}", r.file(),
                                             r.FieldPath("moveToCenterOfCourt"), r.json()["moveToCenterOfCourt"].dump(),
                                             id, opponent->moveToCenterOfCourt ? "true" : "false"));
    }
    // The two arrays run in parallel: index i must mean the same attribute in both, and
    // SetAttributes takes the levels in this order.
    const char* keys[] = {"accuracyLevel", "agilityLevel", "rangeLevel", "reactionLevel"};
    const CharacterAttribute attributes[] = {CharacterAttribute::Accuracy, CharacterAttribute::Agility,
                                             CharacterAttribute::Range, CharacterAttribute::Reaction};
    int given = 0;
    for (const char* k : keys) given += r.Has(k) ? 1 : 0;
    if (given == 0) return opponent;
    if (given != 4) r.Fail(keys[0], "the four attribute levels come together or not at all");
    const AttributeDataSO* table = original->attributeData();
    int levels[4];
    for (int i = 0; i < 4; ++i) {
      levels[i] = r.Int(keys[i]);
      // A table of 5 values allows levels 0 to 4. With no table the limit is -1, so no level
      // passes.
      const int last = table ? static_cast<int>(table->Values(attributes[i]).size()) - 1 : -1;
      if (levels[i] < 0 || levels[i] > last) r.Fail(keys[i], fmt::format("must be a level from 0 to {}", last));
    }
    opponent->SetAttributes(table, levels[0], levels[1], levels[2], levels[3]);
    return opponent;
  };
}
