/*
 * Checks the character data in two ways: small records written here test the reading rules, and
 * the shipped characters are tested as a whole. A config gets its attribute values by looking up
 * its levels in a shared table, and builds its model on demand from a registered template. The
 * shipped tests therefore need the templates registered before they ask for a prefab. They also
 * hold the data to rules of play, such as opponents that never get easier along the list.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Localization.h"
#include "game/characters/CharacterPrefab.h"
#include "game/characters/CharactersConfig.h"
#include "game/characters/StrikesConfig.h"
#include "support/EngineFixture.h"
#include "tests/game/characters/CharacterTestSupport.h"

using namespace engine;
using netkick::testing::AttributeTables;
using netkick::testing::EngineTest;

namespace {

// The four levels all differ, so a value read with another attribute's level would show up. The
// malformed cases below replace pieces of this text, so their search strings must match it
// exactly.
const char* kValid = R"({"id": "x", "prefabName": "Tiago", "names": ["X", "Xavier"], "attributeData": "court_attributes",
  "accuracyLevel": 1, "agilityLevel": 2, "rangeLevel": 3, "reactionLevel": 4})";

std::unique_ptr<CharacterConfig> Read(const std::string& text) {
  return CharacterConfig::FromReader(DataReader::FromText(text, "characters.json"), AttributeTables());
}

}  // namespace

TEST(CharacterConfigData, NewAssetsHoldTheirDefaults) {
  // Built without a reader, so these are the defaults of the types themselves.
  CharacterConfig c;
  EXPECT_TRUE(c.controlBall);
  EXPECT_FLOAT_EQ(c.precisionLife, 5);
  EXPECT_EQ(c.coins, 100);
  StrikesConfig s;
  EXPECT_FLOAT_EQ(s.timeToControlBall, 0.15f);
  EXPECT_EQ(s.minBallHeight + s.ballVelocity + s.timeBallFallInAttack, 0);
  EXPECT_EQ(s.ballPositionInAttack, Vector3(0));
  EXPECT_EQ(s.ballPositionInControl, Vector3(0));
  // A record that leaves the numbers out reads the same defaults.
  StrikesConfig read = StrikesConfig::FromReader(DataReader::FromText(R"({"attack": "Kneeing"})", "s.json"));
  EXPECT_EQ(read.attack, Attacks::Kneeing);
  EXPECT_FLOAT_EQ(read.timeToControlBall, 0.15f);
}

TEST(CharacterConfigData, AttributeValuesAreTheTableEntriesAtTheLevels) {
  auto c = Read(kValid);
  const AttributeDataSO* t = netkick::testing::ShippedAttributes();
  EXPECT_FLOAT_EQ(c->GetAccuracyValue(), t->AccuracyValues()[1]);
  EXPECT_FLOAT_EQ(c->GetAgilityValue(), t->AgilityValues()[2]);
  EXPECT_FLOAT_EQ(c->GetRangeValue(), t->RangeValues()[3]);
  EXPECT_FLOAT_EQ(c->GetReactionValue(), t->ReactionValues()[4]);
  // Of the two entries in names, the second is the one name() returns.
  EXPECT_EQ(c->name(), "Xavier");
  // A character starts with its full precision life.
  EXPECT_FLOAT_EQ(c->currentPrecisionLife, c->precisionLife);
}

TEST(CharacterConfigData, MalformedRecordsNameTheField) {
  // Each case swaps one piece of the valid record for a bad one and names the field the error must
  // report. Level 11 lies past the table and -1 before it; a record with only one name or an empty
  // prefab name is refused as well.
  struct Case {
    const char* from;
    const char* to;
    const char* field;
  } cases[] = {
      {R"("accuracyLevel": 1)", R"("accuracyLevel": 11)", "accuracyLevel"},
      {R"("reactionLevel": 4)", R"("reactionLevel": -1)", "reactionLevel"},
      {R"("court_attributes")", R"("no_such_table")", "attributeData"},
      {R"(["X", "Xavier"])", R"(["X"])", "names"},
      {R"("prefabName": "Tiago")", R"("prefabName": "")", "prefabName"},
  };
  for (const Case& c : cases) {
    std::string text = kValid;
    // If the piece were not in the record, find would return npos and replace would throw outside
    // the try, so a stale case fails and cannot pass unnoticed.
    text.replace(text.find(c.from), std::string(c.from).size(), c.to);
    try {
      Read(text);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const DataError& e) {
      // Compares only the part after the last dot of the field's path. For a name without a dot,
      // rfind gives npos, adding 1 wraps to 0, and the whole name is compared.
      EXPECT_EQ(e.field().substr(e.field().rfind('.') + 1), c.field) << e.what();
    }
  }
}

TEST(CharacterConfigData, LevelSetFromCodeOutsideTheTableIsHeldToItWithAnError) {
  CharacterConfig c;
  // Unlike a record, levels set from code are not refused: 99 reads the last accuracy entry and -3
  // the first agility entry, and the character stays usable.
  c.SetAttributes(netkick::testing::ShippedAttributes(), 99, -3, 0, 0);
  EXPECT_FLOAT_EQ(c.GetAccuracyValue(), netkick::testing::ShippedAttributes()->AccuracyValues().back());
  EXPECT_FLOAT_EQ(c.GetAgilityValue(), netkick::testing::ShippedAttributes()->AgilityValues().front());
  EXPECT_TRUE(Console::HistoryContains("accuracy level 99 is outside its table", LogType::Error));
}

class MatchTypeNameTest : public EngineTest {};

TEST_F(MatchTypeNameTest, StageLabelsTranslateWhateverTheirCaseAndOthersComeBackUnchanged) {
  // The expected texts come from the string table, so a locale must be selected before they are
  // looked up.
  ASSERT_TRUE(Localization::Get()->SelectLocale("en"));
  CharacterConfig c;
  std::string quarter = *Localization::Get()->GetString("General", "main_quarter");
  for (const char* label : {"Quarter Final", "QUARTER FINAL", "quarter final"}) {
    c.matchType = label;
    EXPECT_EQ(c.GetMatchTypeName(), quarter) << label;
  }
  c.matchType = "eighth final";
  EXPECT_EQ(c.GetMatchTypeName(), *Localization::Get()->GetString("General", "main_eighth"));
  c.matchType = "Final";
  EXPECT_EQ(c.GetMatchTypeName(), *Localization::Get()->GetString("General", "main_final"));
  // A label has to match in full apart from its case. Without its space, "quarterfinal" is not a
  // known stage and comes back as it is, and so does an empty label.
  for (const char* label : {"Bonus Round", "quarterfinal", ""}) {
    c.matchType = label;
    EXPECT_EQ(c.GetMatchTypeName(), label);
  }
}

class ShippedCharactersTest : public EngineTest {
 protected:
  void SetUp() override {
    // The engine is set up first, then the model templates that GetPrefab copies from, and then
    // the characters.
    EngineTest::SetUp();
    netkick::testing::RegisterCharacterTemplates();
    config = CharactersConfig::Load(AttributeTables());
  }
  std::unique_ptr<CharactersConfig> config;
};

TEST_F(ShippedCharactersTest, EveryCharacterHasAModelWhoseStrikesTheGameCanUse) {
  ASSERT_GE(config->characters.size(), 12u);
  // The player is not in the characters list, so it is added to a copy, which leaves the config's
  // own list as it was.
  std::vector<CharacterConfig*> all = config->characters;
  all.push_back(config->player());
  for (CharacterConfig* c : all) {
    SCOPED_TRACE(c->id);
    CharacterPrefab* prefab = c->GetPrefab();
    // These checks end the test on failure, because the lines below read through the pointers.
    ASSERT_NE(prefab, nullptr);
    ASSERT_TRUE(prefab->fakeBall);
    ASSERT_TRUE(prefab->animator);
    EXPECT_FALSE(prefab->animator->enabled());  // a worn model is driven by the court character
    // Each model needs at least one strike that is neither Volley nor strongKick. A volley is
    // demanded only of the player's model.
    bool usable = false, volley = false;
    for (const StrikesConfig& s : prefab->strikesConfig) {
      usable |= s.attack != Attacks::Volley && s.attack != Attacks::strongKick;
      volley |= s.attack == Attacks::Volley;
    }
    EXPECT_TRUE(usable);
    if (c == config->player()) {
      EXPECT_TRUE(volley);
    }
    EXPECT_EQ(c->GetPrefab()->Object().name(), c->prefabName());  // each call builds a new copy
    // The picture paths are relative to the assets folder, so a misspelled name in the data shows
    // up here and not on screen.
    for (const std::string& picture : {c->flag, c->backgroundImage})
      EXPECT_TRUE(std::filesystem::exists(Application::assetsPath() + "/" + picture)) << picture;
  }
}

TEST_F(ShippedCharactersTest, OpponentsGetHarderAlongTheCareer) {
  const auto& list = config->characters;
  // Compares each opponent with the one before it. Equal values are allowed; only a step back
  // fails.
  for (size_t i = 1; i < list.size(); ++i) {
    SCOPED_TRACE(list[i]->id);
    EXPECT_GE(list[i]->precisionLife, list[i - 1]->precisionLife);
    EXPECT_LE(list[i]->GetReactionValue(), list[i - 1]->GetReactionValue());  // reacts earlier
    EXPECT_GE(list[i]->GetAgilityValue(), list[i - 1]->GetAgilityValue());
    EXPECT_GE(list[i]->GetRangeValue(), list[i - 1]->GetRangeValue());
  }
  // The neighbor checks would accept a flat list, so this also demands real growth: a first
  // opponent with 5 precision life would need a last one with at least 20.
  EXPECT_GE(list.back()->precisionLife, 4 * list.front()->precisionLife);
  EXPECT_EQ(config->GetCharacter(0), list.front());
  // The list's size is the first index past its end, which gives null and an error.
  EXPECT_EQ(config->GetCharacter(static_cast<int>(list.size())), nullptr);
  EXPECT_TRUE(Console::HistoryContains("no character at", LogType::Error));
}

TEST_F(ShippedCharactersTest, FarSideModelsHaveTheirStrikesTurnedToFaceTheNet) {
  CharacterPrefab* near = config->player()->GetPrefab();
  CharacterPrefab* far = config->characters.front()->GetPrefab();
  ASSERT_TRUE(near && far);
  // On both sides the ball must be struck above 0.2, so turning a model may flip z but must leave
  // the height alone.
  for (const StrikesConfig* s : {&near->strikesConfig.front(), &far->strikesConfig.front()}) EXPECT_GT(s->ballPositionInAttack.y, 0.2f);
  EXPECT_GT(near->strikesConfig.front().ballPositionInAttack.z, 0);  // the near side faces +z
  EXPECT_LT(far->strikesConfig.front().ballPositionInAttack.z, 0);
}

TEST_F(ShippedCharactersTest, AMissingTemplateGivesNoPrefabAndSaysWhich) {
  CharacterConfig c;
  c.id = "ghost";
  // The name is given without its folder; the message shows the "Characters/" path under which the
  // template is looked for.
  c.SetPrefabName("NoSuchModel");
  EXPECT_EQ(c.GetPrefab(), nullptr);
  EXPECT_TRUE(Console::HistoryContains("no model template 'Characters/NoSuchModel'", LogType::Error));
}
