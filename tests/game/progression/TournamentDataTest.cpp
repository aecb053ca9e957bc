/*
 * Checks the career data from two sides: the shipped career against the rules of its progression,
 * and small generated careers with one entry altered to see how loading answers. A generated
 * career is JSON edited in memory, then read through CareerFrom or, where opponents matter,
 * through TournamentsConfig::FromReader with a factory built on the roster. Broken entries must
 * throw a DataError that says what is wrong, while a moveToCenterOfCourt of the wrong type only
 * warns. Tests that use the roster load GameAssets first and unload it at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "CareerFixture.h"
#include "game/characters/CharacterConfig.h"
#include "game/characters/CharactersConfig.h"
#include "scenes/GameAssets.h"
#include "game/progression/MatchOpponents.h"

using netkick::testing::CareerFrom;
using netkick::testing::CareerJson;
using netkick::testing::EngineTest;

// Ladder numbers run through the tournaments four at a time: tournament 2, match 3 is 2 * 4 + 3 =
// 11, and the last final is 11 * 4 + 3 = 47. Bonus stages take the numbers after that, 48 to 58,
// one for each of the first eleven tournaments.
TEST(TournamentData, TheShippedCareerKeepsItsRules) {
  auto career = TournamentsConfig::Load(nullptr);
  ASSERT_EQ(career->tournaments.size(), 12u);
  // Sets drop duplicates, so the sizes checked after the loop reach 12 only if no two tournaments
  // share a trophy or a court.
  std::set<int> trophies;
  std::set<Scenes> courts;
  int previousReward = 0;
  for (int k = 0; k < 12; ++k) {
    const TournamentConfig& t = *career->tournaments[k];
    SCOPED_TRACE("tournament " + std::to_string(k));
    // Every tournament but the last ends with its bonus stage, after the final.
    ASSERT_EQ(t.matches.size(), k < 11 ? 5u : 4u);
    // Strictly greater, starting from 0: the first reward must be positive and a repeated one
    // fails.
    EXPECT_GT(t.reward, previousReward);
    previousReward = t.reward;
    trophies.insert(t.trophy);
    courts.insert(t.scene);
    EXPECT_EQ(t.nextTournament, k < 11 ? career->tournaments[k + 1] : nullptr);
    EXPECT_EQ(t.unlockedByDefault, k == 0);
    for (int i = 0; i < 4; ++i) {
      const MatchConfig& m = t.matches[i];
      EXPECT_EQ(m.matchNumber, k * 4 + i);
      EXPECT_EQ(m.type, i == 3 ? MatchType::Champion : MatchType::Normal);
      EXPECT_EQ(m.isTutorial, k == 0 && i == 0);
      EXPECT_TRUE(m.unlockedByDefault == (i == 0));
      ASSERT_EQ(m.nextMatch.size(), 1u);
      // A final leads on to the next tournament; the career's last one back to the last tournament.
      EXPECT_EQ(m.Next()->matchNumber, m.matchNumber < 47 ? m.matchNumber + 1 : 44);
    }
    if (k < 11) {
      // Outside the 0..47 ladder, and it leads on where the final does.
      const MatchConfig& bonus = t.matches[4];
      EXPECT_EQ(bonus.type, MatchType::Bonus);
      EXPECT_EQ(bonus.matchId, 4);
      EXPECT_EQ(bonus.matchNumber, 48 + k);
      EXPECT_FALSE(bonus.unlockedByDefault);
      ASSERT_EQ(bonus.nextMatch.size(), 1u);
      // For tournament 0 both lead to match 4, so the bonus stage does not change where the ladder
      // continues.
      EXPECT_EQ(bonus.Next(), t.matches[3].Next());
    }
  }
  EXPECT_EQ(trophies.size(), 12u);
  EXPECT_EQ(courts.size(), 12u);
  EXPECT_EQ(career->firstMatch, &career->tournaments[0]->matches[0]);
  EXPECT_EQ(career->tournaments[0]->scene, Scenes::NewMatchScene);  // where the first match is started directly
}

TEST(TournamentData, BrokenCareerDataIsRefusedNamingTournamentAndMatch) {
  using Break = std::function<void(nlohmann::json&)>;
  // Each case makes one edit to an otherwise valid career, and the expected text gives the
  // particular reason, so a refusal for some other cause does not pass.
  struct Case {
    Break apply;
    const char* expect;
  } cases[] = {
      {[](auto& j) { j["tournaments"][1]["tournamentId"] = 2; }, "tournament 1: the id must equal its place in the list"},
      {[](auto& j) { j["tournaments"][2]["matches"][1]["matchId"] = 2; }, "tournament 2, match 1: the first four matches must have matchId 0 to 3"},
      {[](auto& j) { j["tournaments"][0]["matches"][3]["tourneyId"] = 1; }, "tournament 0, match 3: must equal its tournament's id 0"},
      {[](auto& j) { j["tournaments"][2]["matches"][0]["matchNumber"] = 5; }, "tournament 2, match 0: the number 5 is used by another match"},
      {[](auto& j) { j["tournaments"][1]["matches"][2]["nextMatch"] = nlohmann::json::array(); }, "tournament 1, match 2: must name the match that follows"},
      {[](auto& j) { j["tournaments"][1]["matches"][2]["nextMatch"] = {99}; }, "tournament 1, match 2: no match of the career has the number 99"},
      {[](auto& j) { j["tournaments"][1]["matches"].erase(3); }, "tournament 1: needs at least four matches"},
      {[](auto& j) { j["tournaments"][0]["scene"] = "Moon"; }, "tournament 0: names no court variant: \"Moon\""},
      {[](auto& j) { j["tournaments"][0]["matches"][1]["type"] = "Friendly"; }, "tournament 0, match 1: expected Normal, Champion or Bonus"},
      {[](auto& j) { j["tournaments"][0]["nextTournament"] = 7; }, "tournament 0: no tournament has the id 7"},
      {[](auto& j) { j["firstMatch"] = 40; }, "no match of the career has the number 40"},
      {[](auto& j) { j["tournaments"][2]["matches"][2].erase("opponent"); }, "tournaments[2].matches[2].opponent': is missing"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, since apply edits it in place; a shared one would carry the
    // earlier breaks along, and one of those could be reported instead.
    nlohmann::json j = CareerJson();
    c.apply(j);
    try {
      CareerFrom(j);
      ADD_FAILURE() << "accepted: " << c.expect;
    } catch (const engine::DataError& e) {
      EXPECT_NE(std::string(e.what()).find("data/tournaments.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
  }
}

TEST(TournamentData, TheCareersOpponentsComeFromTheRosterAndGetHarder) {
  GameAssets::LoadAll();
  TournamentsConfig* career = GameAssets::tournaments();
  ASSERT_TRUE(career);
  // A blend of the four attributes: aim offsets shrink while speed, reach and reaction grow.
  auto difficulty = [](CharacterConfig* c) {
    // Accuracy and reaction count negatively, since a lower value means a harder opponent:
    // accuracy falling by 0.5 adds 5 to the score, reaction falling by 20 adds 2.
    return -c->GetAccuracyValue() * 10 + c->GetAgilityValue() + c->GetRangeValue() * 2 - c->GetReactionValue() / 10;
  };
  float previous = -1e9f;
  int previousCoins = 0;
  for (int k = 0; k < 12; ++k) {
    const TournamentConfig& t = *career->tournaments[k];
    // A field is judged by its hardest opponent, bonus stage included, so an easier match inside a
    // later tournament is allowed. Prizes are compared on the finals alone, and equal ones pass.
    float hardest = -1e9f;
    for (const MatchConfig& m : t.matches) {
      ASSERT_TRUE(m.characterConfig) << m.matchNumber;
      EXPECT_TRUE(GameAssets::characters()->Find(m.opponentId));
      EXPECT_EQ(m.characterConfig->matchType, m.matchType);
      EXPECT_EQ(m.icon, m.characterConfig->flag);
      hardest = std::max(hardest, difficulty(m.characterConfig));
    }
    // Every tournament's field is at least as hard as the one before; prizes never shrink.
    EXPECT_GE(hardest, previous) << "tournament " << k;
    previous = hardest;
    EXPECT_GE(t.matches[3].characterConfig->coins, previousCoins);
    previousCoins = t.matches[3].characterConfig->coins;
  }
  // Copies: one character met twice keeps two sets of levels.
  const CharacterConfig* early = career->tournaments[0]->matches[0].characterConfig;
  // Needs the shipped data to put the same character in the opening matches of tournaments 0 and
  // 2. Different pointers mean that the levels set for the later meeting cannot overwrite the
  // earlier ones.
  const CharacterConfig* later = career->tournaments[2]->matches[0].characterConfig;
  EXPECT_EQ(early->id, later->id);
  EXPECT_NE(early, later);
  EXPECT_GT(difficulty(const_cast<CharacterConfig*>(later)), difficulty(const_cast<CharacterConfig*>(early)));
  GameAssets::Unload();
}

TEST(TournamentData, AnOpponentEntryOutsideTheRosterIsRefused) {
  GameAssets::LoadAll();
  auto factory = MatchOpponents::From(*GameAssets::characters());
  // The levels are all or nothing: accuracyLevel alone is refused as incomplete, so the case for a
  // level out of range has to supply all four, with 99 in just one of them.
  struct Case {
    nlohmann::json opponent;
    const char* expect;
  } cases[] = {
      {{{"id", "nobody"}}, "tournament 1, match 2: names no character of the roster: \"nobody\""},
      {{{"id", "tiago"}, {"accuracyLevel", 3}}, "the four attribute levels come together"},
      {{{"id", "tiago"}, {"accuracyLevel", 3}, {"agilityLevel", 99}, {"rangeLevel", 0}, {"reactionLevel", 0}},
       "agilityLevel': must be a level from 0 to 10"},
      {{{"id", "tiago"}, {"coins", -5}}, "coins': must be 0 or more"},
      {{{"id", "tiago"}, {"errorRate", 1.5}}, "errorRate': must be a share from 0 to 1"},
      {{{"id", "tiago"}, {"precisionLife", -1}}, "precisionLife': must be a number of 0 or more"},
  };
  for (const Case& c : cases) {
    nlohmann::json j = CareerJson();
    // Every match gets a known roster character first, so the entry replaced below is the only one
    // the factory has cause to refuse.
    for (auto& t : j["tournaments"])
      for (auto& m : t["matches"]) m["opponent"] = {{"id", "luana"}};
    j["tournaments"][1]["matches"][2]["opponent"] = c.opponent;
    try {
      TournamentsConfig::FromReader(engine::DataReader::FromText(j.dump(), "data/tournaments.json"), factory);
      ADD_FAILURE() << "accepted: " << c.expect;
    } catch (const engine::DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
  }
  GameAssets::Unload();
}

TEST(TournamentData, ATournamentSetsItsOpponentsAimAndErrorsOverTheRosters) {
  GameAssets::LoadAll();
  auto factory = MatchOpponents::From(*GameAssets::characters());
  nlohmann::json j = CareerJson();
  for (auto& t : j["tournaments"])
    for (auto& m : t["matches"]) m["opponent"] = {{"id", "luana"}};
  // Only this match overrides the roster. Match 1 of the same tournament uses the same character
  // without overrides and shows that the roster's values stay in force there.
  j["tournaments"][1]["matches"][2]["opponent"] = {{"id", "luana"}, {"precisionLife", 7.5}, {"errorRate", 0.25}};
  auto career = TournamentsConfig::FromReader(engine::DataReader::FromText(j.dump(), "data/tournaments.json"), factory);
  const CharacterConfig* roster = GameAssets::characters()->Find("luana");
  const CharacterConfig* set = career->tournaments[1]->matches[2].characterConfig;
  const CharacterConfig* plain = career->tournaments[1]->matches[1].characterConfig;
  EXPECT_FLOAT_EQ(set->precisionLife, 7.5f);
  // The current value has to take the override as well; a copy that set only precisionLife would
  // still hold the roster's value here.
  EXPECT_FLOAT_EQ(set->currentPrecisionLife, 7.5f);
  EXPECT_FLOAT_EQ(set->errorRate, 0.25f);
  EXPECT_FLOAT_EQ(plain->precisionLife, roster->precisionLife);
  EXPECT_FLOAT_EQ(plain->errorRate, roster->errorRate);
  GameAssets::Unload();
}

TEST(TournamentData, AMatchMaySetHowItsOpponentMovesAfterAStrike) {
  GameAssets::LoadAll();
  auto factory = MatchOpponents::From(*GameAssets::characters());
  const bool roster = GameAssets::characters()->Find("tiago")->moveToCenterOfCourt;
  // The first case writes the opposite of the roster's value, so an ignored key would show
  // whatever the roster says. A missing key keeps the roster's value, and a value of the wrong
  // type keeps it too, with a warning instead of a DataError.
  struct Case {
    nlohmann::json value;  // null: the key left out
    bool expect;
    const char* warning;
  } cases[] = {
      {!roster, !roster, nullptr},
      {nullptr, roster, nullptr},
      {"yes", roster, "tournaments[1].matches[2].opponent.moveToCenterOfCourt must be true or false, found \"yes\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    // Otherwise a warning logged by an earlier case could satisfy this one's check.
    engine::Console::ClearHistory();
    nlohmann::json j = CareerJson();
    for (auto& t : j["tournaments"])
      for (auto& m : t["matches"]) m["opponent"] = {{"id", "tiago"}};
    if (!c.value.is_null()) j["tournaments"][1]["matches"][2]["opponent"]["moveToCenterOfCourt"] = c.value;
    auto career = TournamentsConfig::FromReader(engine::DataReader::FromText(j.dump(), "data/tournaments.json"), factory);
    EXPECT_EQ(career->tournaments[1]->matches[2].characterConfig->moveToCenterOfCourt, c.expect);
    EXPECT_EQ(career->tournaments[1]->matches[1].characterConfig->moveToCenterOfCourt, roster);
    if (c.warning) {
      EXPECT_TRUE(engine::Console::HistoryContains(c.warning, engine::LogType::Warning));
    }
  }
  GameAssets::Unload();
}
