// The "easier after losses" option: off by default; once on, three losses running against one
// match make that opponent err one step more, up to three steps, until the user wins.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/characters/CharacterConfig.h"
#include "game/match/GlobalManager.h"
#include "game/persistence/SaveKeys.h"
#include "game/progression/LevelManager.h"
#include "game/progression/LossAssist.h"
#include "support/EngineFixture.h"

using netkick::testing::EngineTest;

namespace {

class LossAssistTest : public EngineTest {
 protected:
  void TearDown() override {
    LevelManager::Career().currentMatch = nullptr;
    engine::PreferenceStore::Close();
    EngineTest::TearDown();
  }
};

TEST_F(LossAssistTest, StepsComeEveryThreeLossesRunningAndAWinEndsThem) {
  EXPECT_FALSE(LossAssist::Enabled());  // off on a fresh store
  struct Step {
    int match;
    bool won;
    float bonus;  // for match 5 afterwards, with the option on
  } steps[] = {
      {5, false, 0},     {5, false, 0},     {5, false, 0.08f}, {5, false, 0.08f}, {5, false, 0.08f}, {5, false, 0.16f},
      {5, false, 0.16f}, {5, false, 0.16f}, {5, false, 0.24f}, {5, false, 0.24f}, {5, false, 0.24f}, {5, false, 0.24f},
      {6, false, 0},  // a loss elsewhere starts a new streak
      {5, false, 0},     {5, false, 0},     {5, false, 0.08f}, {5, true, 0},
  };
  LossAssist::SetEnabled(true);
  for (const Step& s : steps) {
    LossAssist::Record(s.match, s.won);
    EXPECT_FLOAT_EQ(LossAssist::Bonus(5), s.bonus) << "after match " << s.match << (s.won ? " won" : " lost");
  }
  for (int i = 0; i < 3; ++i) LossAssist::Record(5, false);
  LossAssist::SetEnabled(false);
  EXPECT_EQ(LossAssist::Bonus(5), 0);  // the option off: no help, whatever the streak
  engine::PreferenceStore::SetInt(SaveKeys::kLossStreak, -40);  // a damaged store
  LossAssist::SetEnabled(true);
  EXPECT_EQ(LossAssist::Bonus(5), 0);
}

TEST_F(LossAssistTest, TheOpponentOfTheMatchStartedGetsItsBonusAndTheResultCounts) {
  CharacterConfig opponent;
  MatchConfig match;
  match.matchNumber = 9;
  match.characterConfig = &opponent;
  LevelManager::Career().currentMatch = &match;
  {
    engine::BuildScope scope;
    engine::CreateObject("LossAssist")->AddComponent<LossAssist>();
  }
  LossAssist::SetEnabled(true);
  for (int i = 0; i < 3; ++i) {
    GlobalManager::onGameStart.Invoke();
    GlobalManager::onPlayerLose.Invoke();
  }
  GlobalManager::onGameStart.Invoke();
  EXPECT_FLOAT_EQ(opponent.errorBonus, LossAssist::kStep);
  GlobalManager::onPlayerWin.Invoke();
  GlobalManager::onGameStart.Invoke();
  EXPECT_EQ(opponent.errorBonus, 0);
}

}  // namespace
