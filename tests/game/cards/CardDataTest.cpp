// The shipped card data: a real collection that loads, and loaders that stop on broken files.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/data/DataReader.h"
#include "game/cards/AttributeDataSO.h"
#include "game/cards/BoosterBoxSO.h"
#include "game/cards/BoosterPackSO.h"
#include "game/cards/CardCatalog.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CardPoolSO.h"
#include "game/cards/CardVisualsSO.h"
#include "game/cards/CharacterDataSO.h"
#include "game/match/GlobalManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/EngineFixture.h"

using netkick::testing::EngineTest;

namespace {

// Reads in binary, so picture bytes arrive unchanged. A file that cannot be opened gives an empty
// string, which the size or parse checks of the callers then report.
std::string ReadAsset(const std::string& relativePath) {
  std::ifstream in(engine::Application::assetsPath() + "/" + relativePath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Width and height from a PNG's header; zero when it is not a PNG.
std::pair<int, int> PngSize(const std::string& bytes) {
  // The header needs 24 bytes: 8 of signature, 8 for the first chunk's length and type, then 4
  // each for width and height. The letters PNG start at byte 1, after a byte that is not text.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  // PNG stores numbers with the highest byte first: 00 00 01 64 is 256 + 100 = 356. Without the
  // unsigned casts a byte of 128 or more could turn negative and spoil the other bits.
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  return {be32(16), be32(20)};
}

class CardDataTest : public EngineTest {};

TEST_F(CardDataTest, TheCollectionIsBigTieredAndEveryCardLooksItsOwn) {
  auto catalog = CardCatalog::Load();
  std::map<std::string, std::set<VariantType>> tiers;
  std::set<std::string> names, pictures;
  std::set<int> numbers;
  int collectible = 0, defaults = 0;
  for (const auto& card : catalog->cards()) {
    SCOPED_TRACE(card->CardID());
    if (card->IsDefaultCard()) {
      ++defaults;
    } else {
      ++collectible;
      // Default cards stay out of this map, so they cannot add a tier or a variant to the counts
      // checked at the end.
      tiers[card->VisualsData()->tier()].insert(card->VisualsData()->VariantLetter());
    }
    // insert() reports false in second when the value was already in the set, which is how a
    // duplicate shows.
    EXPECT_TRUE(names.insert(card->CardName()).second) << "names are unique";
    EXPECT_TRUE(numbers.insert(card->CardNumber()).second) << "numbers are unique";
    std::string png = ReadAsset(card->CardImage());
    EXPECT_EQ(PngSize(png), std::make_pair(256, 356));
    EXPECT_LT(png.size(), 48u * 1024u);
    // Compares the whole file contents, so the same picture saved under two paths still fails.
    EXPECT_TRUE(pictures.insert(png).second) << "every picture differs";

    // Levels make the card stronger, never weaker, and each upgrade raises something.
    const auto& levels = card->LevelsData();
    // Starts at the second level and compares each with the one before; a card with a single level
    // has nothing to compare. Loading refuses a card with fewer levels than its maximum, which
    // keeps the index in range.
    for (size_t i = 1; i < static_cast<size_t>(card->MaxLevel()); ++i) {
      const auto &a = levels[i - 1], &b = levels[i];
      EXPECT_GE(b.accuracyLevel, a.accuracyLevel);
      EXPECT_GE(b.agilityLevel, a.agilityLevel);
      EXPECT_GE(b.rangeLevel, a.rangeLevel);
      EXPECT_GE(b.reactionLevel, a.reactionLevel);
      // None of the four may fall, so a larger sum means at least one rose: 3, 3, 3, 3 to 3, 4, 3,
      // 3 goes from 12 to 13.
      EXPECT_GT(b.accuracyLevel + b.agilityLevel + b.rangeLevel + b.reactionLevel,
                a.accuracyLevel + a.agilityLevel + a.rangeLevel + a.reactionLevel);
      EXPECT_GT(b.valueInCoins, a.valueInCoins);
    }
  }
  EXPECT_GE(collectible, 30);
  EXPECT_EQ(defaults, 1);
  EXPECT_GE(tiers.size(), 3u);
  // Every tier found must use exactly two variant letters among its collectible cards.
  for (auto& [tier, variants] : tiers) EXPECT_EQ(variants.size(), 2u) << tier;
  for (const auto& v : catalog->visuals()) EXPECT_EQ(PngSize(ReadAsset(v->TierImage())), std::make_pair(256, 356));
}

TEST_F(CardDataTest, BoostersAndTablesAreWiredToRealAssets) {
  auto catalog = CardCatalog::Load();
  ASSERT_GE(catalog->packs().size(), 2u);
  ASSERT_GE(catalog->boxes().size(), 1u);
  for (const auto& box : catalog->boxes()) {
    // A box is the cheaper way to its pack's cards.
    EXPECT_LT(box->Price(), box->Quantity() * box->_packData->Price()) << box->id();
  }
  const CharacterDataSO* player = catalog->Character("player");
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->DefaultCard()->IsDefaultCard());
  const AttributeDataSO& table = *player->AttributeData();
  for (auto attribute : {CharacterAttribute::Accuracy, CharacterAttribute::Composure, CharacterAttribute::Range,
                         CharacterAttribute::Reaction, CharacterAttribute::Agility}) {
    const auto& values = table.Values(attribute);
    ASSERT_EQ(values.size(), 11u);
    for (size_t i = 1; i < values.size(); ++i) {
      // Reaction is the share of a flight to wait before moving: better is lower.
      if (attribute == CharacterAttribute::Reaction)
        EXPECT_LT(values[i], values[i - 1]);
      else
        EXPECT_GT(values[i], values[i - 1]);
    }
  }
  // Booster() finds boxes by id too and returns the same object as Box(); an unknown id gives
  // null, not an error.
  EXPECT_EQ(catalog->Booster("tour_box"), catalog->Box("tour_box"));
  EXPECT_EQ(catalog->Booster("nothing"), nullptr);
}

TEST_F(CardDataTest, TheMatchHubLoadsAndClearsItsCards) {
  auto catalog = CardCatalog::Load();
  catalog->Enable();
  CardParameters* card = catalog->Card("c05");
  // The save has to be in the store before the hub is enabled, as that is when its cards read it.
  engine::PreferenceStore::SetString(card->SaveKey(),
                                     R"({"currentLevel":2,"currentXp":1,"isUnlocked":true,"hasUpgradePending":false})");
  auto* obj = engine::CreateObject("GlobalManager");
  GlobalManager* hub = nullptr;
  {
    engine::BuildScope scope;
    hub = obj->AddComponent<GlobalManager>();
    // Assigned after AddComponent but before the scope closes; enabled any earlier, the hub would
    // have an empty list and load nothing.
    hub->cards = {card};
  }  // enabled: every card it holds loads its saved data
  EXPECT_EQ(card->CurrentLevel(), 2);
  EXPECT_TRUE(card->IsUnlocked());
  // Puts the card back to level 1 and locked, undoing what was just loaded from the save.
  hub->ResetAllCardsData();
  EXPECT_EQ(card->CurrentLevel(), 1);
  EXPECT_FALSE(card->IsUnlocked());
}

// Each case breaks one shipped file and names the file and field the error must give.
TEST_F(CardDataTest, AMalformedFileStopsLoadingNamingFileAndField) {
  struct Case {
    const char* name;
    const char* file;
    std::function<void(std::string&)> edit;
    // The path of the offending value, or empty when the text does not parse and no field can be
    // named.
    const char* field;
  };
  // Builds an edit that changes only the first match in the file, which decides the index each
  // case expects. The strings are captured by copy because the edit runs later, when the arguments
  // are gone.
  auto replace = [](const std::string& from, const std::string& to) {
    return [=](std::string& text) {
      auto at = text.find(from);
      // A fatal assertion only leaves this lambda, so the loop below checks for the failure
      // itself. It catches a case whose text is no longer in the shipped file and would otherwise
      // change nothing.
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
    };
  };
  // A duplicate is reported at the later entry: renaming c02 to c01 makes cards[2] the field, not
  // the card that had the id first.
  const Case cases[] = {
      {"not JSON", CardCatalog::kCardsFile, [](std::string& t) { t.resize(t.size() / 2); }, ""},
      {"fewer levels than maxLevel", CardCatalog::kCardsFile, replace("\"maxLevel\": 1", "\"maxLevel\": 2"),
       "cards[0].levels"},
      {"unknown visuals", CardCatalog::kCardsFile, replace("\"visuals\": \"bronze_a\"", "\"visuals\": \"tin\""),
       "cards[1].visuals"},
      {"wrong type", CardCatalog::kCardsFile, replace("\"number\": 3,", "\"number\": \"3\","), "cards[3].number"},
      {"a level below zero", CardCatalog::kCardsFile, replace("\"upgradePrice\": 150", "\"upgradePrice\": -150"),
       "cards[1].levels[0].upgradePrice"},
      {"duplicate id", CardCatalog::kCardsFile, replace("\"id\": \"c02\"", "\"id\": \"c01\""), "cards[2].id"},
      {"unknown variant", CardCatalog::kVisualsFile, replace("\"variantLetter\": \"B\"", "\"variantLetter\": \"C\""),
       "visuals[2].variantLetter"},
      {"pool names no card", CardCatalog::kPoolsFile, replace("\"cards\": []", "\"cards\": [\"zz\"]"),
       "pools[4].cards[0]"},
      {"weights of another length", CardCatalog::kBoostersFile,
       replace("\"usePool\": true,\n      \"possibilities\"", "\"usePool\": true, \"probabilities\": [1],\n      \"possibilities\""),
       "packs[0].probabilities"},
      {"curve past the possibilities", CardCatalog::kBoostersFile, replace("{\"time\": 1, \"value\": 3}", "{\"time\": 1, \"value\": 4}"),
       "packs[1].probabilityCurve"},
      {"box names no pack", CardCatalog::kBoostersFile, replace("\"pack\": \"beach_pack\"", "\"pack\": \"lost\""),
       "boxes[0].pack"},
      {"empty table", CardCatalog::kAttributesFile, replace("\"composureValues\": [1.0, 1.1", "\"composureValues\": [], \"x\": [1.1"),
       "tables[0].composureValues"},
      {"slots name no card", CardCatalog::kCharactersFile, replace("\"slots\": [\"starter\"", "\"slots\": [\"ghost\""),
       "characters[0].slots[0]"},
  };
  // Same order as the readers handed to Build below; swapping two would load one table as another.
  const char* files[] = {CardCatalog::kVisualsFile, CardCatalog::kCardsFile, CardCatalog::kPoolsFile,
                         CardCatalog::kBoostersFile, CardCatalog::kAttributesFile, CardCatalog::kCharactersFile};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<engine::DataReader> readers;
    for (const char* f : files) {
      std::string text = ReadAsset(f);
      // Only the file of this case is broken; the other five are read as shipped, so the error can
      // have a single cause.
      if (std::string(f) == c.file) c.edit(text);
      if (HasFatalFailure()) return;
      try {
        // Text that is not JSON already stops here, while the other cases parse and are refused by
        // Build.
        readers.push_back(engine::DataReader::FromText(text, f));
      } catch (const engine::DataError& e) {
        EXPECT_EQ(e.file(), c.file);
        EXPECT_EQ(e.field(), c.field);
      }
    }
    // A file that failed to parse added no reader, so fewer than six are left and readers[5] would
    // be out of range.
    if (readers.size() < 6) continue;  // stopped while parsing, checked above
    try {
      CardCatalog::Build({readers[0], readers[1], readers[2], readers[3], readers[4], readers[5]});
      // Reached only when Build accepted the broken data, as a refusal jumps straight to the
      // catch.
      ADD_FAILURE() << "loading should have stopped";
    } catch (const engine::DataError& e) {
      EXPECT_EQ(e.file(), c.file) << e.what();
      EXPECT_EQ(e.field(), c.field) << e.what();
    }
  }
}

}  // namespace
