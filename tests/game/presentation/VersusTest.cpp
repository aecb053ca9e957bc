#include <gtest/gtest.h>

#include <string>

#include "CareerFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/match/GlobalManager.h"
#include "game/presentation/CanvasManager.h"
#include "game/presentation/cameras/CameraManager.h"
#include "game/presentation/VersusScreen.h"
#include "game/progression/LevelManager.h"
#include "game/progression/trophies/ProgressionBarController.h"
#include "game/progression/trophies/ProgressionIcon.h"
#include "game/progression/trophies/TrophiesController.h"
#include "game/progression/trophies/TrophyCatalog.h"
#include "game/progression/trophies/TrophyView.h"
#include "scenes/match/presentation/MatchCamerasBuilder.h"
#include "scenes/match/presentation/MatchEndBuilder.h"
#include "scenes/match/presentation/PresentationTuning.h"
#include "scenes/match/presentation/VersusBuilder.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::CareerFixture;
using netkick::testing::EngineTest;

namespace {

// A match scene's presentation as the versus screen meets it: the hub, the cameras, the match
// canvas and the versus screen itself.
class VersusTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::Set(1080, 1920);
    TrophyCatalog::Unload();
    GlobalManager::firstMatch = false;
    GlobalManager::retrying = false;
    GlobalManager::onGameStart += countStart;
    BuildScope scope;
    hub = CreateObject("GlobalManager")->AddComponent<GlobalManager>();
    CreateObject("Trophies")->AddComponent<TrophiesController>();
    cameras = netkick::scenes::BuildMatchCameras(tuning);
    netkick::scenes::BuildMatchEndScreens(tuning);
    versus = netkick::scenes::BuildVersusScreen(tuning);
  }
  void TearDown() override {
    GlobalManager::onGameStart -= countStart;
    GlobalManager::firstMatch = true;
    EngineTest::TearDown();
  }
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  std::string Live() const {
    VirtualCamera* v = cameras.brain->activeVirtualCamera();
    return v ? v->Object().name() : "none";
  }
  // The level flow has loaded the scene of stage `i` and announces its opponent.
  void Announce(int i) {
    career.Play(i);
    GlobalManager::onGetEnemyConfig.Invoke(LevelManager::Career().currentEnemy);
  }

  netkick::scenes::PresentationTuning tuning;
  CareerFixture career;
  GlobalManager* hub = nullptr;
  netkick::scenes::MatchCameras cameras;
  netkick::scenes::VersusScreens versus;
  int gameStarts = 0;
  Delegate<void()> countStart = Delegate<void()>::FromCallable([this] { ++gameStarts; });
};

// Every match's versus screen offers the upgrades and waits for the play button (they used to
// show before the first match of a run only); its game starts exactly once.
TEST_F(VersusTest, AMatchAnnouncedByTheLevelFlowWaitsForPlayThenStartsItsGameExactlyOnce) {
  Step();
  // Once the game has started, a second set-up would put the user back to serve with the
  // swipes off: hiding the screen must not set the match up again.
  int setUps = 0;  // after the game's start
  auto countSetUp = Delegate<void()>::FromCallable([&] {
    if (gameStarts > 0) ++setUps;
  });
  GlobalManager::setMatch += countSetUp;
  Announce(1);
  EXPECT_EQ(versus.screen->enemyName->text(), career.Name(1));
  Seconds(4);
  EXPECT_EQ(gameStarts, 0);
  EXPECT_TRUE(versus.view->isVisible());
  EXPECT_TRUE(versus.screen->upgradeScreen->isVisible());
  ASSERT_TRUE(versus.screen->playButton->interactable());
  versus.screen->playButton->Press();
  Seconds(8);  // the screen hidden, the whole camera intro
  GlobalManager::setMatch -= countSetUp;
  EXPECT_EQ(gameStarts, 1);
  EXPECT_EQ(setUps, 0);
  EXPECT_FALSE(versus.view->isVisible());
  EXPECT_EQ(Live(), CameraManager::GAMEPLAY_VCAM);

  Announce(2);  // the next match: its own wait and its own single start
  Seconds(4);
  EXPECT_TRUE(versus.screen->playButton->interactable());
  versus.screen->playButton->Press();
  Seconds(8);
  EXPECT_EQ(gameStarts, 2);
  EXPECT_EQ(versus.screen->enemyName->text(), career.Name(2));

  GlobalManager::retrying = true;  // a retry goes straight back into play
  Announce(2);
  Seconds(8);
  EXPECT_EQ(gameStarts, 3);
}

TEST_F(VersusTest, TheFirstMatchWaitsOnThePlayButtonThenStartsOnceAfterTheIntro) {
  GlobalManager::firstMatch = true;
  hub->initialCharacterConfig = career.Character(3);  // the designer's opening opponent
  Step();
  // The tournament was announced before the screen existed; it still shows what is at stake.
  Trophy* trophy = TrophiesController::getTrophy(career.tournament.trophy);
  EXPECT_EQ(versus.screen->trophyToBeWon->trophyImage->sprite, trophy->unlockedSprite);
  Announce(0);
  EXPECT_EQ(versus.screen->enemyName->text(), career.Name(3));
  CanvasManager::instance->StartGame();
  Seconds(4);
  EXPECT_EQ(gameStarts, 0);
  EXPECT_TRUE(versus.view->isVisible());
  EXPECT_TRUE(versus.screen->playButton->interactable());

  versus.screen->playButton->Press();
  Seconds(8);
  EXPECT_EQ(gameStarts, 1);
  EXPECT_FALSE(GlobalManager::firstMatch);
  EXPECT_FALSE(versus.view->isVisible());
  EXPECT_EQ(Live(), CameraManager::GAMEPLAY_VCAM);
}

TEST_F(VersusTest, TheFirstMatchOfALaterRunShowsTheOpponentTheCareerHasReached) {
  GlobalManager::firstMatch = true;  // a new run of the game
  hub->initialCharacterConfig = career.Character(3);
  career.Play(2);
  Step();
  EXPECT_EQ(versus.screen->enemyName->text(), career.Name(2));
  LevelManager::Career().previousMatch = nullptr;  // nothing was won in this run
  GlobalManager::onGetEnemyConfig.Invoke(LevelManager::Career().currentEnemy);
  EXPECT_EQ(versus.screen->enemyName->text(), career.Name(2));
  Seconds(0.5f + versus.ladder->animationDuration);
  EXPECT_TRUE(versus.ladder->icons[1]->defeated());  // the ladder steps on to where the career stands
  EXPECT_TRUE(versus.ladder->icons[2]->current());
}

TEST_F(VersusTest, ASecondVersusScreenInALaterSceneRemovesItselfAndTheFirstKeepsWorking) {
  Step();
  VersusScreen* first = VersusScreen::instance;
  ASSERT_EQ(first, versus.screen);
  netkick::scenes::VersusScreens later;
  {
    BuildScope scope;
    later = netkick::scenes::BuildVersusScreen(tuning);
  }
  Step(2);
  EXPECT_EQ(VersusScreen::instance, first);
  EXPECT_EQ(engine().FindObjectsOfType<VersusScreen>(true).size(), 1u);
  Announce(1);
  EXPECT_EQ(first->enemyName->text(), career.Name(1));
}

TEST_F(VersusTest, ANewTournamentSetsTheLadderAndTheTrophyAtStake) {
  Step();
  LevelManager::onBeginNewTournament.Invoke(&career.tournament);
  ProgressionBarController* ladder = versus.ladder;
  ASSERT_EQ(ladder->icons.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(ladder->icons[i]->Object().activeSelf());
    EXPECT_EQ(ladder->icons[i]->enemyName->text(), career.ShortName(i));
  }
  EXPECT_TRUE(ladder->icons[3]->championTitle->activeSelf());
  EXPECT_FALSE(ladder->icons[0]->championTitle->activeSelf());
  Trophy* trophy = TrophiesController::getTrophy(career.tournament.trophy);
  EXPECT_EQ(versus.screen->trophyToBeWon->trophyImage->sprite, trophy->unlockedSprite);  // shown as it will look
}

TEST_F(VersusTest, TheLadderMarksTheBeatenOpponentsAndStepsToTheNextOne) {
  Step();
  ProgressionBarController* ladder = versus.ladder;
  ladder->SetupBar(&career.tournament);
  int finished = 0;
  ladder->onFinishBarAnimation += Delegate<void()>::FromCallable([&] { ++finished; });
  const MatchConfig* semi = &career.tournament.matches[2];
  ladder->SetCurrentBarConfig(semi);  // as it stood before the quarter final was won
  EXPECT_TRUE(ladder->icons[0]->defeated());
  EXPECT_FALSE(ladder->icons[1]->defeated());
  EXPECT_TRUE(ladder->icons[1]->current());
  EXPECT_FLOAT_EQ(ladder->fill->fillAmount(), 1.0f / 3);

  ladder->UpdateBar(&career.tournament.matches[1], semi);
  Seconds(0.5f + ladder->animationDuration);
  EXPECT_TRUE(ladder->icons[1]->defeated());
  EXPECT_TRUE(ladder->icons[2]->current());
  EXPECT_FALSE(ladder->icons[1]->current());
  EXPECT_FALSE(ladder->icons[2]->defeated());
  EXPECT_FLOAT_EQ(ladder->fill->fillAmount(), 2.0f / 3);  // on the third of four icons
  EXPECT_EQ(finished, 1);

  ladder->UpdateBar(nullptr, &career.tournament.matches[0]);  // a tournament's first match
  Seconds(0.5f + ladder->animationDuration);
  EXPECT_TRUE(ladder->icons[0]->current());
  EXPECT_FLOAT_EQ(ladder->fill->fillAmount(), 0);
  EXPECT_EQ(finished, 2);

  ladder->SetCurrentBarConfig(&career.tournament.matches[4]);  // the bonus match
  EXPECT_FALSE(ladder->Object().activeSelf());
  EXPECT_EQ(finished, 3);
}

TEST_F(VersusTest, ABonusMatchShowsTheBonusStageInsteadOfTheTrophyAndStartsNoIntro) {
  Step();
  Announce(4);
  EXPECT_TRUE(versus.screen->bonusData->activeSelf());
  EXPECT_TRUE(versus.screen->playButtonBonusStage->Object().activeSelf());
  EXPECT_FALSE(versus.screen->trophyToBeWon->Object().activeSelf());
  Seconds(8);
  EXPECT_FALSE(cameras.manager->isPlayingIntro());
  EXPECT_NE(Live(), CameraManager::MIDWAY_VCAM);
}

}  // namespace
