#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/core/Random.h"
#include "game/characters/StrikeChoice.h"

namespace {

StrikesConfig Strike(Attacks attack, float minBallHeight, float lead, float attackHeight = 1) {
  StrikesConfig s;
  s.attack = attack;
  s.minBallHeight = minBallHeight;
  s.timeBallFallInAttack = lead;
  s.ballPositionInAttack.y = attackHeight;
  return s;
}

// A ball whose time to each height is given by a table.
StrikeChoice::TimeToHeight Ball(std::map<float, float> times) {
  return [times](float h) {
    auto it = times.find(h);
    return it == times.end() ? std::nanf("") : it->second;
  };
}

}  // namespace

TEST(StrikeChoiceTest, TheEarliestStrikeTheBallLeavesTimeForElseTheLowest) {
  const StrikesConfig a = Strike(Attacks::Kneeing, 1.0f, 0.3f), b = Strike(Attacks::KickSoccerBall, 0.5f, 0.3f);
  struct Case {
    float toA, toB;
    Attacks chosen;
  } cases[] = {
      {0.6f, 0.8f, Attacks::Kneeing},         // both fit, A comes first
      {0.2f, 0.4f, Attacks::KickSoccerBall},  // only B leaves its lead time
      {0.1f, 0.2f, Attacks::KickSoccerBall},  // none fits: the lowest
      {0.3f, 0.3f, Attacks::Kneeing},         // exactly the lead time fits; a tie keeps list order
  };
  for (const Case& c : cases) {
    auto s = StrikeChoice::Calculate({Strike(Attacks::Volley, 2.0f, 0.3f), a, b}, false, Ball({{1.0f, c.toA}, {0.5f, c.toB}, {2.0f, 5}}));
    ASSERT_TRUE(s) << c.toA;
    EXPECT_EQ(s->attack, c.chosen) << c.toA << " / " << c.toB;
  }
  // A height the ball never reaches does not fit; the lowest stands in.
  auto s = StrikeChoice::Calculate({a, b}, false, Ball({}));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->attack, Attacks::KickSoccerBall);
}

TEST(StrikeChoiceTest, ListsWithoutAUsableStrikeChooseNothing) {
  std::vector<StrikesConfig> volleys{Strike(Attacks::Volley, 1, 0.3f), Strike(Attacks::Volley, 0.5f, 0.3f)};
  EXPECT_FALSE(StrikeChoice::Calculate(volleys, false, Ball({{1, 2}, {0.5f, 2}})));
  EXPECT_FALSE(StrikeChoice::LastAvailable(volleys, Ball({{1, 2}})));
  EXPECT_FALSE(StrikeChoice::Calculate({Strike(Attacks::Header, 2, 0.3f), Strike(Attacks::strongKick, 1, 0.3f)}, true, Ball({})));
  EXPECT_FALSE(StrikeChoice::RandomPlayable({Strike(Attacks::strongKick, 1, 0.3f), volleys[0]}));
  EXPECT_FALSE(StrikeChoice::FirstVolley({Strike(Attacks::Header, 2, 0.3f)}));
}

TEST(StrikeChoiceTest, RandomDrawsKeepToTheirKindsAndReachEachOfThem) {
  std::vector<StrikesConfig> all;
  for (int k = 0; k <= 6; ++k) all.push_back(Strike(static_cast<Attacks>(k), 1, 0.3f));
  engine::Random::InitState(7);
  std::set<Attacks> early, playable;
  for (int i = 0; i < 300; ++i) {
    early.insert(StrikeChoice::Calculate(all, true, Ball({}))->attack);
    playable.insert(StrikeChoice::RandomPlayable(all)->attack);
  }
  EXPECT_EQ(early, (std::set<Attacks>{Attacks::KickSoccerBall, Attacks::Kneeing, Attacks::clutch}));
  EXPECT_EQ(playable, (std::set<Attacks>{Attacks::Header, Attacks::Serve, Attacks::KickSoccerBall, Attacks::Kneeing, Attacks::clutch}));
}

TEST(StrikeChoiceTest, TheUsersStrikesFirstVolleyAndSoonestContact) {
  std::vector<StrikesConfig> list{Strike(Attacks::Header, 1.8f, 0.34f, 1.7f), Strike(Attacks::Volley, 0.9f, 0.3f, 0.9f),
                                  Strike(Attacks::KickSoccerBall, 0.4f, 0.3f, 0.4f), Strike(Attacks::Volley, 0.5f, 0.2f)};
  EXPECT_FLOAT_EQ(StrikeChoice::FirstVolley(list)->minBallHeight, 0.9f);
  // The header's height comes 0.2 s from now (key 0.54), the kick's 0.5 s (key 0.8).
  EXPECT_EQ(StrikeChoice::LastAvailable(list, Ball({{1.7f, 0.2f}, {0.4f, 0.5f}}))->attack, Attacks::Header);
  // The header's height is passed already: it never comes again, so the kick is taken.
  EXPECT_EQ(StrikeChoice::LastAvailable(list, Ball({{0.4f, 0.5f}}))->attack, Attacks::KickSoccerBall);
}
