/*
 * Checks the rules that pick the opponent's shots and its next spot, calling EnemyShotAim directly
 * without a scene. The random picks draw on the engine's shared generator, so each test seeds it
 * and gets the same sequence on every run. Bounds are checked over many draws, and sets or
 * counters then show that the different outcomes really occur.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "game/characters/EnemyShotAim.h"
#include "game/match/ballistics/ShotBallistics.h"

// With no life left, hit 1 is aimed and hit 2 is not. A life of 1 still aims hit 3 but 0.99 does
// not, so a whole point is needed; serving overrides both.
TEST(EnemyShotAimTest, WithoutABudgetOnlyServesAndTheFirstTwoHitsAreAimed) {
  struct Case {
    float life;
    MatchState state;
    int hits;
    bool aimed;
  } cases[] = {
      {0, MatchState::Play, 1, true},  {0, MatchState::Play, 2, false},   {0, MatchState::Serving, 5, true},
      {0.99f, MatchState::Play, 3, false}, {1, MatchState::Play, 3, true}, {-0.4f, MatchState::Starting, 2, false},
  };
  for (const Case& c : cases) EXPECT_EQ(EnemyShotAim::IsAimed(c.life, c.state, c.hits), c.aimed) << c.life << " " << c.hits;
}

// The limit applies after the random shift: 1.3 can drop to 1.1 but not rise above 1.15. A y of
// 0.5 or 0.05 is pulled to the nearer end of 0.15 to 0.35.
TEST(EnemyShotAimTest, AimedShotsStayNearTheirSpotDeepInTheUsersHalf) {
  engine::Random::InitState(3);
  for (int i = 0; i < 200; ++i) {
    engine::Vector2 wide = EnemyShotAim::Aimed({1.3f, 0.5f});
    EXPECT_GE(wide.x, 1.1f);
    EXPECT_LE(wide.x, 1.15f);  // held at the limit after the shift
    EXPECT_FLOAT_EQ(wide.y, 0.35f);
    engine::Vector2 mid = EnemyShotAim::Aimed({0.5f, 0.05f});
    EXPECT_GE(mid.x, 0.3f);
    EXPECT_LE(mid.x, 0.65f);
    EXPECT_FLOAT_EQ(mid.y, 0.15f);
  }
}

TEST(EnemyShotAimTest, WildShotsGoIntoTheNetAndMirrorOnlyOutsideTheTutorial) {
  engine::Random::InitState(11);
  std::set<bool> leftHalf;
  for (int i = 0; i < 100; ++i) {
    uint64_t seed = 100 + i;
    engine::Random::InitState(seed);
    engine::Vector2 wild = EnemyShotAim::Wild(false);
    // The same seed again gives both calls the same draws, leaving the tutorial flag as the one
    // difference.
    engine::Random::InitState(seed);
    engine::Vector2 tutorial = EnemyShotAim::Wild(true);
    EXPECT_TRUE(ShotBallistics::IsNetShot(wild));
    EXPECT_FLOAT_EQ(wild.y, tutorial.y);
    EXPECT_TRUE(wild.x == tutorial.x || std::abs(wild.x - (1 - tutorial.x)) < 1e-6f);
    // Records whether the shot kept its side, not which half it went to: a tutorial x of 0.3 is
    // kept as 0.3 or mirrored to 0.7.
    leftHalf.insert(wild.x == tutorial.x);
  }
  EXPECT_EQ(leftHalf.size(), 2u);  // both the drawn and the mirrored side occur
}

TEST(EnemyShotAimTest, RepositioningNeverRepeatsTheLastSpot) {
  engine::Random::InitState(5);
  std::set<int> seen;
  for (int last : {0, 2, 4, 5})
    for (int i = 0; i < 200; ++i) {
      int k = EnemyShotAim::NextSpot(last);
      EXPECT_NE(k, last);
      EXPECT_GE(k, 0);
      EXPECT_LE(k, 5);
      if (last == 4) seen.insert(k);
    }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 5}));  // a redraw after a 4 may give 5
  // Spot 4 has no destination, so a caller must test the result before dereferencing it.
  EXPECT_FALSE(EnemyShotAim::SpotDestination(4));
  EXPECT_EQ(*EnemyShotAim::SpotDestination(5), *EnemyShotAim::SpotDestination(3));
  EXPECT_EQ(*EnemyShotAim::SpotDestination(1), engine::Vector3(-2, 0, 6));
}

TEST(EnemyShotAimTest, AMistakeLandsLongWideOrInTheNetAndEachKindOccurs) {
  engine::Random::InitState(9);
  int longs = 0, wides = 0, nets = 0;
  for (int i = 0; i < 300; ++i) {
    engine::Vector2 m = EnemyShotAim::Mistake();
    // The net is tested first because such a shot would otherwise fall through to the court checks
    // below.
    if (ShotBallistics::IsNetShot(m)) {
      ++nets;
    } else if (m.y < 0) {
      ++longs;
      EXPECT_TRUE(m.x > 0 && m.x < 1);
    } else if (m.x < 0 || m.x > 1) {
      ++wides;
      EXPECT_TRUE(m.y > 0 && m.y < 0.5f);
    } else {
      ADD_FAILURE() << "a mistake inside the user's court: " << m.x << ", " << m.y;
    }
  }
  EXPECT_GT(longs, 50);
  EXPECT_GT(wides, 50);
  EXPECT_GT(nets, 50);
}
