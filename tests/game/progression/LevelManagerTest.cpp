#include <gtest/gtest.h>

#include <fmt/format.h>

#include "CareerFixture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/framework/ui/Pictures.h"
#include "game/match/InputManager.h"
#include "game/specials/SpecialController.h"

using engine::PreferenceStore;
using netkick::testing::CareerTest;

namespace {
class LevelManagerTest : public CareerTest {
 protected:
  // A later run (the first match was played before): the title's button opens the menu.
  void StartAtMenu() {
    MakeFlow(true);
    WatchCurtain();
    flow->StartButton();
    ASSERT_EQ(AwaitLoads(), "Menu");
  }
  // Wins every match from the current one up to and including `lastNumber`.
  void WinThrough(int lastNumber) {
    while (true) {
      PlayNextMatch();
      const int number = LevelManager::Career().currentMatch->matchNumber;
      WinCurrentMatch();
      if (number == lastNumber) return;
    }
  }
};
}  // namespace

TEST_F(LevelManagerTest, TheFirstRunGoesFromTheStartButtonStraightIntoTheFirstMatch) {
  MakeFlow(false);
  WatchCurtain();
  flow->StartButton();
  EXPECT_TRUE(curtainClosed);
  EXPECT_EQ(AwaitLoads(2), "NewMatchScene");
  EXPECT_EQ(loads.front(), "Menu");
  EXPECT_EQ(LevelManager::Career().currentMatch, &M(0));
  EXPECT_EQ(LevelManager::Career().currentTournament, &T(0));
  ASSERT_TRUE(GlobalManager::isTutorialMatch);
  EXPECT_TRUE(GlobalManager::isTutorialMatch());
  EXPECT_TRUE(hub->firstLoadFinished);
  EXPECT_EQ(PreferenceStore::GetInt("Loaded"), 1);
}

TEST_F(LevelManagerTest, WinningAMatchUnlocksTheNextSavesAndMakesItCurrent) {
  StartAtMenu();
  EXPECT_EQ(PlayNextMatch(), "NewMatchScene");
  WinCurrentMatch();
  EXPECT_EQ(LevelManager::Career().previousMatch, &M(0));
  EXPECT_EQ(LevelManager::Career().currentMatch, &M(1));
  EXPECT_TRUE(M(0).cleared);
  EXPECT_TRUE(M(1).unlocked);
  EXPECT_FALSE(M(2).unlocked);
  EXPECT_EQ(PreferenceStore::GetInt("lastUnlockedMatch"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("matchId"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("tournamentId"), 0);
  EXPECT_NE(PreferenceStore::GetString("0_matches").find(R"("matchId":0,"tourneyId":0,"matchNumber":0,"characterConfig":"opponent0","icon":"","defeatedIcon":"","opacityIcon":"","type":0,"matchType":"eighth final","parent":false,"cleared":true)"),
            std::string::npos);
  // A loss afterwards changes nothing that is saved.
  const auto keys = PreferenceStore::Keys();
  GlobalManager::onPlayerLose.Invoke();
  EXPECT_EQ(PreferenceStore::Keys(), keys);
  EXPECT_EQ(LevelManager::Career().currentMatch, &M(1));
}

TEST_F(LevelManagerTest, AWonFinalClearsTheTournamentOncePaysAndOpensTheNext) {
  StartAtMenu();
  WinThrough(2);
  EXPECT_EQ(LevelManager::Career().currentMatch, &M(3));
  EXPECT_EQ(PlayNextMatch(), "NewMatchScene");  // no Champion court of its own: its tournament's
  WinCurrentMatch();
  EXPECT_EQ(CoinsManager::currentCoins, 100);
  EXPECT_EQ(LevelManager::Career().tournamentsWon, 1);
  EXPECT_EQ(PreferenceStore::GetInt("tournamentsWon"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("currentTournamentID"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("0_cleared"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("1_unlocked"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("lastUnlockedMatch"), 4);
  EXPECT_TRUE(T(0).tournamentCleared);
  EXPECT_TRUE(T(1).tournamentUnlocked);
  EXPECT_EQ(LevelManager::Career().currentTournament, &T(1));
  EXPECT_EQ(LevelManager::Career().currentMatch, &M(4));
  EXPECT_TRUE(engine::Console::HistoryContains("unlocking new Cup0", engine::LogType::Log));

  LevelManager::Career().currentTournament = &T(0);
  LevelManager::Career().currentMatch = &M(3);
  flow->ClearAndUnlock();  // the tournament is cleared already
  EXPECT_EQ(CoinsManager::currentCoins, 100);
  EXPECT_EQ(LevelManager::Career().tournamentsWon, 1);

  // The next tournament's courts: a Normal match on its own court, its final where the designer says.
  LevelManager::Career().currentTournament = &T(1);
  LevelManager::Career().currentMatch = &M(4);
  EXPECT_EQ(PlayNextMatch(), "Normal");
  WinThrough(6);
  EXPECT_EQ(PlayNextMatch(), "Stadium");
}

TEST_F(LevelManagerTest, AFinalHeldInTheQueueClearsItsTournamentAsItIsWon) {
  StartAtMenu();
  LevelManager::Career().currentTournament = &T(0);
  LevelManager::Career().currentMatch = &M(3);
  flow->currentMatchesQueue = {&M(3)};
  WinCurrentMatch();
  EXPECT_TRUE(T(0).tournamentCleared);
  EXPECT_EQ(CoinsManager::currentCoins, 100);
  EXPECT_EQ(LevelManager::Career().currentMatch, &M(4));
}

TEST_F(LevelManagerTest, ReplayingAWonMatchUnlocksNothingAndLeadsToItsLastNextMatch) {
  StartAtMenu();
  WinThrough(1);
  LevelManager::Career().currentMatch = &M(0);  // chosen again on the tour screen
  flow->OnLoadScene();
  WinCurrentMatch();
  EXPECT_TRUE(flow->currentMatchAlreadyCleared);
  EXPECT_EQ(LevelManager::Career().currentMatch, M(0).nextMatch.back());
  EXPECT_EQ(PreferenceStore::GetInt("lastUnlockedMatch"), 2);
  EXPECT_FALSE(M(3).unlocked);
}

TEST_F(LevelManagerTest, AfterTheLastTournamentItIsPlayedAgainForADrawnTrophy) {
  StartAtMenu();
  WinThrough(10);
  T(2).trophy = 99;  // the draw replaces it by one of the designed trophies
  WinThrough(11);
  EXPECT_TRUE(T(2).tournamentCleared);
  EXPECT_EQ(LevelManager::Career().tournamentsWon, 3);
  EXPECT_EQ(LevelManager::Career().currentTournament, &T(2));
  EXPECT_EQ(LevelManager::Career().currentMatch, &M(8));
  EXPECT_GE(T(2).trophy, 0);
  EXPECT_LE(T(2).trophy, 2);
  // And round again, without paying again.
  const int coins = CoinsManager::currentCoins;
  WinThrough(11);
  EXPECT_EQ(LevelManager::Career().currentMatch, &M(8));
  EXPECT_EQ(CoinsManager::currentCoins, coins);
}

TEST_F(LevelManagerTest, TheBonusMatchAsksForTheMinigameWithInputOff) {
  StartAtMenu();
  LevelManager::Career().currentMatch = &M(1);
  M(1).type = MatchType::Bonus;
  // Until the minigame scene exists the flow names it, says so and opens the curtain again.
  flow->StartNextLevel();
  EXPECT_TRUE(engine().StepUntil([&] { return engine::Console::HistoryContains("'PongMinigame' couldn't be loaded", engine::LogType::Error); }, 3));
  Step(60);
  EXPECT_FALSE(curtainClosed);
  EXPECT_EQ(engine().scenes().GetActiveScene().name(), "Menu");

  engine::SceneManager::Register("PongMinigame", [](engine::Scene&) {});
  bool inputOn = true;
  auto listen = engine::Delegate<void(bool)>::FromCallable([&](bool on) { inputOn = on; });
  InputManager::setEnable += listen;
  EXPECT_EQ(PlayNextMatch(), "PongMinigame");
  InputManager::setEnable -= listen;
  EXPECT_FALSE(inputOn);
}

TEST_F(LevelManagerTest, RetryReloadsTheSameMatchAndMarksTheRetry) {
  StartAtMenu();
  WinThrough(0);
  GlobalManager::LastMatchId = 1;
  GlobalManager::retry.Invoke();
  EXPECT_EQ(GlobalManager::LastMatchId, -1);
  EXPECT_TRUE(GlobalManager::retrying);
  EXPECT_EQ(AwaitLoads(), "NewMatchScene");
  EXPECT_EQ(LevelManager::Career().currentMatch, &M(1));
}

TEST_F(LevelManagerTest, EachLoadSetsTheMatchUpOnceHoweverOftenStartWasPressed) {
  MakeFlow(true);
  WatchCurtain();
  int setUps = 0;
  auto count = engine::Delegate<void()>::FromCallable([&] { ++setUps; });
  GlobalManager::setMatch += count;
  flow->StartButton();
  flow->StartButton();
  AwaitLoads(2);
  GlobalManager::setMatch -= count;
  EXPECT_EQ(setUps, 2);
}

TEST_F(LevelManagerTest, ALoadWithoutTheCurtainDoesNotStartTheFirstMatch) {
  StartAtMenu();
  flow->LoadScene("Stadium", engine::LoadSceneMode::Single, false);
  EXPECT_FALSE(curtainClosed);
  EXPECT_EQ(AwaitLoads(), "Stadium");
  Step(120);
  EXPECT_EQ(engine().scenes().GetActiveScene().name(), "Stadium");
  EXPECT_EQ(loads.back(), "Stadium");
}

// A scene load decodes, while the curtain is closed, the pictures the match's screens can ask for
// later: the ladder's of this tournament and of the next one (a bonus stage ends by setting the
// ladder up for that). Texture ids count up as textures are made, so a picture made before a
// marker texture was ready before the screens asked.
TEST_F(LevelManagerTest, ALoadDecodesTheLaddersOfThisTournamentAndTheNextBeforeTheScreensAsk) {
  StartAtMenu();
  auto icon = [](int n, bool defeated) { return fmt::format("ui/trophies/trophy_{:02}{}.png", n, defeated ? "_locked" : ""); };
  for (int n = 0; n < 12; ++n) {
    M(n).icon = icon(n, false);
    M(n).defeatedIcon = icon(n, true);
  }
  auto marker = [] { return std::make_shared<engine::Texture>(1, 1, std::vector<uint8_t>{})->id(); };
  const uint64_t before = marker();
  LevelManager::Career().currentMatch = &M(4);  // the second tournament's first match
  flow->OnLoadScene();
  const uint64_t loaded = marker();
  for (int n = 4; n < 12; ++n)
    for (bool defeated : {false, true}) {
      std::shared_ptr<engine::Sprite> sprite = LoadRoundPicture(icon(n, defeated));
      ASSERT_TRUE(sprite) << n;
      EXPECT_LT(sprite->texture->id(), loaded) << icon(n, defeated);
      if (n >= 8) {
        EXPECT_GT(sprite->texture->id(), before) << icon(n, defeated);  // the next tournament's, new
      }
    }
}
