/*
 * Takes the match-end screens through the round curtain, a win, a loss, the trophy claim, the
 * scoreboard and the opening curtain. The tests step the engine so the built components start,
 * raise GlobalManager events or call the canvas and end-game components, then move on by whole
 * frames and check texts, animator states, coins and event counts. The screens read the match from
 * the shared LevelManager career, which does not advance by itself here: a test has to call Won or
 * Play at the moment the level flow would.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CareerFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/economy/CoinsHUD.h"
#include "game/economy/CoinsManager.h"
#include "game/framework/ui/ScriptedAnimation.h"
#include "game/match/GameData.h"
#include "game/match/GlobalManager.h"
#include "game/presentation/CanvasManager.h"
#include "game/presentation/EndGameManager.h"
#include "game/progression/trophies/ClaimTrophyController.h"
#include "game/progression/trophies/TrophiesController.h"
#include "game/progression/trophies/TrophyCatalog.h"
#include "scenes/match/presentation/MatchEndBuilder.h"
#include "scenes/match/presentation/PresentationTuning.h"
#include "support/EngineFixture.h"

using namespace engine;
using netkick::testing::CareerFixture;
using netkick::testing::EngineTest;

namespace {

// Counts the raises of a plain event while it lives.
class Counter {
 public:
  // The delegate captures this, so it has to leave the event before the counter dies. It is kept
  // as a member because the destructor must remove the same delegate that was added.
  explicit Counter(Event<>& e) : event_(e), handler_(Delegate<void()>::FromCallable([this] { ++count; })) { event_ += handler_; }
  ~Counter() { event_ -= handler_; }
  int count = 0;

 private:
  Event<>& event_;
  Delegate<void()> handler_;
};

class MatchScreensTest : public EngineTest {
 protected:
  // The coins and the trophy catalogue are static and outlive a test, so they are put back first.
  // The career member is constructed before SetUp runs, so stage 0 is already the current match
  // when the screens are built.
  void SetUp() override {
    EngineTest::SetUp();
    Screen::Set(1080, 1920);
    TrophyCatalog::Unload();
    CoinsManager::currentCoins = 0;
    BuildScope scope;
    CreateObject("Coins")->AddComponent<CoinsManager>();
    CreateObject("Trophies")->AddComponent<TrophiesController>();
    screens = netkick::scenes::BuildMatchEndScreens(tuning);
  }
  // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest frame, so 0.95 s is
  // 57 frames even if the product comes out slightly below 57.
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  std::string CanvasState() const { return screens.animator->GetCurrentStateInfo().name; }

  netkick::scenes::PresentationTuning tuning;
  netkick::scenes::MatchEndScreens screens;
  CareerFixture career;
};

TEST_F(MatchScreensTest, TheRoundTransitionWaitsASecondThenRunsItsCallbackBehindTheClosedCurtain) {
  Step();
  Counter ends(GlobalManager::OnRoundTransitionEnd);
  int served = 0;
  CanvasManager::Transition(Delegate<void()>::FromCallable([&] {
    ++served;
    EXPECT_EQ(ends.count, 0);  // the serve is set up before the transition is announced as over
  }));
  // The checks sit on both sides of each change: at 0.95 s the one-second wait is still on, at
  // 1.05 s the curtain is moving but the callback has not run, and by 1.55 s it has run.
  Seconds(0.95f);
  EXPECT_EQ(CanvasState(), "Idle");
  EXPECT_EQ(served, 0);
  Seconds(0.1f);
  EXPECT_EQ(CanvasState(), "Change");
  EXPECT_EQ(served, 0);
  Seconds(0.5f);  // the curtain has closed
  EXPECT_EQ(served, 1);
  EXPECT_EQ(ends.count, 1);
  // The listener is emptied once it has run, so a later curtain finds nothing to repeat.
  EXPECT_FALSE(CanvasManager::transitionListener);
  Seconds(1.5f);
  EXPECT_EQ(CanvasState(), "Idle");  // open again
  EXPECT_EQ(served, 1);
}

// A second point's transition while the first still waits replaces it: one serve, the newest,
// and one end of transition (two waits used to serve twice).
TEST_F(MatchScreensTest, ASecondTransitionWhileOneWaitsReplacesItAndServesOnce) {
  // The second pass takes the animator away, so the replacement has to work on the plain wait as
  // well as on the curtain. Both passes use the same scene, and each has its own counter.
  for (bool curtain : {true, false}) {
    SCOPED_TRACE(curtain ? "with the curtain" : "without the curtain");
    if (!curtain) screens.canvas->matchEndAnimator = nullptr;
    Step();
    Counter ends(GlobalManager::OnRoundTransitionEnd);
    int first = 0, second = 0;
    CanvasManager::Transition(Delegate<void()>::FromCallable([&] { ++first; }));
    Seconds(0.5f);
    CanvasManager::Transition(Delegate<void()>::FromCallable([&] { ++second; }));
    // The first wait would have ended 1 s after its call and the second ends 1 s after its own, at
    // 1.5 s on the same clock. Four more seconds leave room for both and for the curtain, so a
    // surviving first callback would show up. The callbacks hold references to locals of this pass
    // and must have run before it ends.
    Seconds(4);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(ends.count, 1);
  }
}

// There is no step between the call and the checks: without a canvas to run the wait, the callback
// and the end event both happen inside Transition itself.
TEST_F(MatchScreensTest, WithoutAMatchCanvasTheTransitionServesAtOnceAndSaysSo) {
  Destroy(&screens.canvas->Object());
  Step();
  Counter ends(GlobalManager::OnRoundTransitionEnd);
  int served = 0;
  CanvasManager::Transition(Delegate<void()>::FromCallable([&] { ++served; }));
  EXPECT_EQ(served, 1);
  EXPECT_EQ(ends.count, 1);
  EXPECT_TRUE(Console::HistoryContains("no match canvas", LogType::Warning));
}

TEST_F(MatchScreensTest, AWinIsPaidOnceTheBonusAndTheOpponentsCoinsThenTheButtonOnlyShowsTheCoinsFlying) {
  Step();
  Counter next(GlobalManager::startNextMatch);
  GlobalManager::onPlayerWin.Invoke();
  // The arguments are the bonus, the user's score, the opponent's score and whether the user won.
  // The money is paid within this call, before any screen appears: stage 0 is worth 100, so the
  // total is 300 + 100 = 400.
  screens.endGame->SetFinish(300, 3, 0, true);
  const int prize = career.Coins(0);
  EXPECT_EQ(CoinsManager::currentCoins, 300 + prize);
  EXPECT_EQ(screens.endGame->_coinsReceived->text(), std::to_string(prize));
  EXPECT_EQ(screens.endGame->_bonusCoinsText->text(), "300");
  EXPECT_EQ(screens.endGame->_playerScoreWin->text(), "3");
  EXPECT_EQ(screens.endGame->_winEnemyName->text(), career.Name(0));
  EXPECT_FALSE(screens.canvas->nextMatchButton->interactable());

  Seconds(tuning.endGameDelay + 0.1f);
  EXPECT_TRUE(screens.endGame->_winScreenView->isVisible());
  EXPECT_FALSE(screens.endGame->_loseScreenView->isVisible());
  Seconds(1.5f);  // the victory banner has had its moment
  EXPECT_TRUE(screens.canvas->nextMatchButton->interactable());
  EXPECT_EQ(screens.canvas->prize->text(), std::to_string(prize));

  career.Won(0);  // the level flow moves on as the win is announced
  // The press must not pay again. The win has already been credited, so the total stays the same
  // while the coins fly and the next match is requested once.
  screens.canvas->nextMatchButton->Press();
  EXPECT_FALSE(screens.canvas->nextMatchButton->interactable());
  Seconds(1.0f);
  EXPECT_EQ(CoinsManager::currentCoins, 300 + prize);  // nothing paid twice
  EXPECT_EQ(next.count, 1);
  EXPECT_EQ(CanvasState(), "Covered");
}

TEST_F(MatchScreensTest, TheNextMatchButtonFliesATenthOfThePrize) {
  career.characters[0].coins = 25;
  Step();
  career.Won(0);
  engine::Engine::Current().StepFrames(1);
  ASSERT_NE(CoinsHUD::instance, nullptr);
  screens.canvas->OnNextMatchButtonClick();
  Step();
  // One animation controller runs per flying coin: 25 / 10 is 2 in whole numbers. The prize comes
  // from the match just won; stage 1, now current, is worth 150 and would send 15.
  EXPECT_EQ(engine().FindObjectsOfType<ScriptedAnimationController>().size(), 2u);
}

TEST_F(MatchScreensTest, AWonTitleMatchGoesThroughTheTrophyClaimBeforeTheNextMatch) {
  Step();
  Counter next(GlobalManager::startNextMatch);
  // Stage 3 is the one of type Champion, which is what leads the button to the trophy claim
  // instead of straight to the next match.
  career.Play(3);
  GlobalManager::onPlayerWin.Invoke();
  screens.endGame->SetFinish(0, 3, 2, true);
  Seconds(3);
  career.Won(3);
  // Winning the final moves the level flow on to the next tournament, whose trophy is another.
  TournamentConfig following;
  following.tournamentId = career.tournament.tournamentId + 1;
  following.trophy = career.tournament.trophy + 1;
  // The current tournament now offers trophy 4, while the match won belongs to the one with trophy
  // 3. The claim has to follow the won match, and the checks below would fail if it read the
  // current tournament.
  LevelManager::Career().currentTournament = &following;
  screens.canvas->OnNextMatchButtonClick();
  Seconds(0.5f);
  EXPECT_EQ(next.count, 0);
  EXPECT_EQ(screens.claim->currentTrophy, nullptr);  // after the coins, the claim screen waits a second
  ASSERT_TRUE(engine().StepUntil([&] { return screens.claim->currentTrophy != nullptr; }, 5));
  EXPECT_EQ(CanvasState(), "WinChampion");
  Trophy* trophy = TrophiesController::getTrophy(career.tournament.trophy);
  ASSERT_NE(trophy, nullptr);
  EXPECT_EQ(screens.claim->currentTrophy, trophy);
  Seconds(1.3f);  // the champion screen is in: the claim button is ready
  ASSERT_TRUE(screens.claim->claimTrophyButton->interactable());
  EXPECT_EQ(trophy->quantityWon, 0);

  // The claim runs in two stages: the trophy is counted when its flight ends, and the next match
  // is requested only after a further kNextDelay.
  screens.claim->claimTrophyButton->Press();
  Seconds(ClaimTrophyController::kFlightSeconds + 0.2f);
  EXPECT_EQ(trophy->quantityWon, 1);
  EXPECT_EQ(TrophiesController::getTrophy(following.trophy)->quantityWon, 0);
  EXPECT_EQ(next.count, 0);
  Seconds(ClaimTrophyController::kNextDelay);
  EXPECT_EQ(next.count, 1);
}

TEST_F(MatchScreensTest, ALossShowsTheLoseViewAndPaysNothing) {
  Step();
  Counter retries(GlobalManager::retry);
  GlobalManager::onPlayerLose.Invoke();
  screens.endGame->SetFinish(0, 1, 3, false);
  screens.endGame->SetFinish(0, 1, 3, false);  // a repeated report changes nothing
  EXPECT_EQ(CoinsManager::currentCoins, 0);
  EXPECT_EQ(screens.endGame->_enemyScoreLose->text(), "3");
  EXPECT_EQ(screens.endGame->_loseEnemyName->text(), career.Name(0));
  Seconds(tuning.endGameDelay + 0.1f);
  EXPECT_TRUE(screens.endGame->_loseScreenView->isVisible());
  EXPECT_EQ(CanvasState(), "LoseShown");
  // The retry event is raised inside the press, so it is checked at once; the animator needs a
  // step to go back to "Idle".
  screens.canvas->retryButton->Press();
  EXPECT_EQ(retries.count, 1);
  Step();
  EXPECT_EQ(CanvasState(), "Idle");
}

TEST_F(MatchScreensTest, TheScoreboardShowsOnlyForTheFirstMatchStartAndHidesAtTheEnd) {
  auto* view = CreateObject("Scoreboard")->AddComponent<UIView>();
  view->startHidden = true;
  screens.canvas->scoreboard = view;
  Step();
  GlobalManager::OnMatchStart.Invoke();
  Seconds(0.5f);
  EXPECT_TRUE(view->isVisible());
  // The board is hidden by hand so that a second start that showed it again would be noticed. It
  // is then shown by hand to give the win something to hide.
  view->Hide(true);
  GlobalManager::OnMatchStart.Invoke();  // a later start in the same scene leaves it alone
  Step();
  EXPECT_FALSE(view->isVisible());
  view->Show(true);
  GlobalManager::onPlayerWin.Invoke();
  Seconds(0.5f);
  EXPECT_FALSE(view->isVisible());
}

TEST_F(MatchScreensTest, TheOpeningCurtainStartsTheGameOnceAndTheNextMatchsCurtainDoesNot) {
  Step();
  Counter starts(GlobalManager::onStartGame);
  // Both calls close the same curtain, and 0.6 s is enough for it to close. Only the first closing
  // may raise onStartGame, so the count has to stay at 1 after NextMatch.
  screens.canvas->StartGameFlagTransitionStart();
  Seconds(0.6f);
  EXPECT_EQ(starts.count, 1);
  screens.canvas->NextMatch();  // closes the same curtain before the next scene
  Seconds(0.6f);
  EXPECT_EQ(starts.count, 1);
}

}  // namespace
