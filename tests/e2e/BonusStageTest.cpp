// The bonus stage as a player meets it: a tournament's final won, the next-match button opens
// the barrels, scripted swipes kick at them, the end screen's button pays the coins once and
// the career goes on to the next tournament.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/AutoplayBot.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "engine/audio/AudioSource.h"
#include "game/economy/CoinsManager.h"
#include "game/framework/audio/AudioLibrary.h"
#include "game/framework/audio/MusicPlayer.h"
#include "game/match/GameManager.h"
#include "game/match/GlobalManager.h"
#include "game/match/InputManager.h"
#include "game/match/ScoreController.h"
#include "game/minigame/PongBall.h"
#include "game/minigame/PongBarrel.h"
#include "game/minigame/PongController.h"
#include "game/minigame/PongFinalScreen.h"
#include "game/minigame/PongPlayer.h"
#include "game/persistence/SaveKeys.h"
#include "game/progression/LevelManager.h"
#include "game/progression/LoadingUIView.h"
#include "game/progression/TournamentConfig.h"
#include "game/progression/TournamentsConfig.h"
#include "support/TapFixture.h"

using engine::PreferenceStore;

namespace bonus_stage_test {

class BonusStageTest : public netkick::testing::TapTest {
 protected:
  // The first tournament at its final, with `coins`.
  void PlantFinal(int coins) {
    PreferenceStore::SetInt("Loaded", 1);
    PreferenceStore::SetInt(SaveKeys::kCurrentCoins, coins);
    TournamentConfig* t = GameAssets::tournaments()->tournaments[0];
    t->UnlockTournament(true);
    for (MatchConfig& m : t->matches) {
      m.unlocked = m.matchId <= 3;
      m.cleared = m.matchId < 3;
    }
    t->SaveMatches();
    PreferenceStore::SetInt("lastUnlockedMatch", 3);
    PreferenceStore::SetInt("tournamentId", 0);
    PreferenceStore::SetInt("matchId", 3);
  }
  bool Reach(const std::string& scene, float seconds = 10) { return SceneOpened(scene, seconds); }
  void Tap(const std::string& objectName) {
    engine::SceneObject* o = engine().Find(objectName);
    ASSERT_TRUE(o) << objectName;
    engine::Rect r = engine::RectTransform::Of(*o)->screenRect();
    finger->Tap(r.center());
    Step(30);
  }
  // From the title to the final, won at once from the debug path, then the win screen's
  // next-match button into the bonus stage (or its menu button, then the menu's play).
  void WinTheFinalAndGoOn(bool throughTheMenu = false) {
    engine().scenes().LoadScene("Loader");
    Step(2);
    Tap("StartButton");
    ASSERT_TRUE(Reach("Menu"));
    Tap("PlayButton");
    ASSERT_TRUE(Reach("NewMatchScene"));
    ASSERT_EQ(LevelManager::Career().currentMatch->matchId, 3);
    ScoreController* score = nullptr;
    ASSERT_TRUE(engine().StepUntil([&] { return (score = engine().FindObjectOfType<ScoreController>()) != nullptr; }, 5));
    // Past the versus screen into play, then the final is won at once from the debug path.
    auto* play = engine().Find("PlayButton")->GetComponent<engine::Button>();
    ASSERT_TRUE(engine().StepUntil([&] { return play->IsInteractable() && play->Object().activeInHierarchy(); }, 20));
    Step(30);
    Tap("PlayButton");
    ASSERT_TRUE(engine().StepUntil([&] { return GameManager::GamePlaying(); }, 20));
    score->playerScore = 2;
    score->Win();
    ASSERT_TRUE(GameAssets::tournaments()->tournaments[0]->tournamentCleared) << "the final clears its tournament";
    ASSERT_EQ(LevelManager::Career().currentMatch->type, MatchType::Bonus);
    // The win screen's next-match button, then the champion's trophy claim, as they come.
    const std::string onward = throughTheMenu ? "WinMenuButton" : "NextMatchButton";
    auto* next = engine().Find(onward)->GetComponent<engine::Button>();
    auto* claim = engine().Find("ClaimButton")->GetComponent<engine::Button>();
    const std::string after = throughTheMenu ? "Menu" : "PongMinigame";
    for (int i = 0; i < 60 && engine().scenes().GetActiveScene().name() != after; ++i) {
      if (netkick::app::AutoplayBot::Visible(*claim))
        Tap("ClaimButton");
      else if (netkick::app::AutoplayBot::Visible(*next))
        Tap(onward);
      else
        Step(30);
    }
    if (throughTheMenu) {
      ASSERT_TRUE(Reach("Menu"));
      Tap("PlayButton");
    }
    ASSERT_TRUE(Reach("PongMinigame"));
    ASSERT_TRUE(PongController::instance);
    Tap("PlayBonusButton");
  }
  // A swipe whose kick goes for `point`; true once the kick has ended (the next kick offered
  // or the game over).
  bool KickAt(engine::Vector3 point) {
    auto* kicker = engine().FindObjectOfType<PongPlayer>();
    auto* ball = engine().FindObjectOfType<PongBall>();
    if (!engine().StepUntil([&] { return kicker->canAttack; }, 5)) return false;
    const engine::Vector2 swipe = PongPlayer::SwipeTowards(point, ball->transform().position().x);
    const float w = static_cast<float>(engine::Screen::width());
    const engine::Vector2 from(0.5f * w, 0.25f * static_cast<float>(engine::Screen::height()));
    finger->Swipe(from, from + swipe * w, 0.2f);
    if (!engine().StepUntil([&] { return !kicker->canAttack; }, 3)) return false;
    return engine().StepUntil([&] { return kicker->canAttack || PongController::instance->ended(); }, 12);
  }
  PongFinalScreen* Screen(FinalScreenType type) {
    for (PongFinalScreen* s : engine().FindObjectsOfType<PongFinalScreen>(true))
      if (s->screenType == type) return s;
    return nullptr;
  }
  PongBarrel* AStandingBarrel() {
    return PongController::barrelsPositions.empty() ? nullptr : PongController::barrelsPositions.front().Get();
  }
  // The far corner, out of every barrel's pull.
  static engine::Vector3 Wide() { return {3.6f, 0, 8.5f}; }
};

TEST_F(BonusStageTest, EveryBarrelDownIsAWinPaidOnceAndTheCareerGoesOnToTheNextTournament) {
  PlantFinal(100);
  WinTheFinalAndGoOn();
  PongController* rules = PongController::instance;
  // The match's theme plays on the barrels' beach.
  auto* music = engine().Find("PongMusic")->GetComponent<MusicPlayer>();
  ASSERT_TRUE(engine().StepUntil([&] { return music->playingSource() && music->playingSource()->isPlaying(); }, 3));
  EXPECT_EQ(music->playingSource()->clip, Tarnel::AudioLibrary::Music("match_theme")->clip());
  const int coinsBefore = CoinsManager::currentCoins;
  int expected = 0;
  while (PongBarrel* barrel = AStandingBarrel()) {
    const size_t standing = rules->barrels.size();
    expected += barrel->coins;
    ASSERT_TRUE(KickAt(barrel->transform().position()));
    ASSERT_EQ(rules->barrels.size(), standing - 1) << "a kick at a barrel drops in";
    EXPECT_TRUE(barrel->collected);
    EXPECT_EQ(rules->coinsEarned, expected);
  }
  ASSERT_TRUE(rules->ended());
  PongFinalScreen* win = Screen(FinalScreenType::Win);
  ASSERT_TRUE(win && win->Object().activeSelf());
  EXPECT_FALSE(Screen(FinalScreenType::Lose)->Object().activeSelf());
  EXPECT_EQ(win->coinsEarned->text(), std::to_string(expected));
  EXPECT_EQ(win->misses->text(), "0");
  // Owed from the end of the game, paid on the button, and only once.
  EXPECT_EQ(CoinsManager::pendingCoins(), expected);
  EXPECT_EQ(CoinsManager::currentCoins, coinsBefore);
  Tap("NextMatchButton");
  EXPECT_EQ(CoinsManager::currentCoins, coinsBefore + expected);
  EXPECT_EQ(CoinsManager::pendingCoins(), 0);
  Tap("NextMatchButton");
  EXPECT_EQ(CoinsManager::currentCoins, coinsBefore + expected);
  // On to the second tournament's first match, on its own court.
  ASSERT_TRUE(Reach(SceneName(GameAssets::tournaments()->tournaments[1]->scene), 15));
  ASSERT_TRUE(LevelManager::Career().currentMatch);
  EXPECT_EQ(LevelManager::Career().currentMatch->tourneyId, 1);
  EXPECT_EQ(LevelManager::Career().currentMatch->matchId, 0);
  EXPECT_EQ(PreferenceStore::GetInt("current_coins"), CoinsManager::currentCoins);
}

TEST_F(BonusStageTest, KicksUsedUpWithBarrelsStandingIsALossThatStillPaysWhatWentIn) {
  PlantFinal(0);
  WinTheFinalAndGoOn();
  PongController* rules = PongController::instance;
  const int chances = rules->chances;
  PongBarrel* first = AStandingBarrel();
  ASSERT_TRUE(first);
  const int earned = first->coins;
  ASSERT_TRUE(KickAt(first->transform().position()));
  for (int i = 1; i < chances; ++i) ASSERT_TRUE(KickAt(Wide())) << "kick " << i + 1;
  ASSERT_TRUE(rules->ended());
  EXPECT_EQ(rules->ballsMissed, chances - 1);
  EXPECT_FALSE(Screen(FinalScreenType::Win)->Object().activeSelf());
  PongFinalScreen* lose = Screen(FinalScreenType::Lose);
  ASSERT_TRUE(lose && lose->Object().activeSelf());
  EXPECT_EQ(lose->misses->text(), std::to_string(chances - 1));
  EXPECT_EQ(lose->coinsEarned->text(), std::to_string(earned));
  // No kick is offered after the end, however the player swipes.
  EXPECT_FALSE(engine().FindObjectOfType<PongPlayer>()->canAttack);
  const int before = CoinsManager::currentCoins;
  Tap("NextMatchButton");
  EXPECT_EQ(CoinsManager::currentCoins, before + earned);
  // A loss moves past the bonus stage too.
  ASSERT_TRUE(Reach(SceneName(GameAssets::tournaments()->tournaments[1]->scene), 15));
  EXPECT_EQ(LevelManager::Career().currentMatch->tourneyId, 1);
}

// Closing the game on the end screen loses nothing: the next start pays what was owed.
TEST_F(BonusStageTest, CoinsOwedWhenTheGameIsClosedOnTheEndScreenArePaidAtTheNextStart) {
  PlantFinal(0);
  WinTheFinalAndGoOn();
  PongBarrel* first = AStandingBarrel();
  ASSERT_TRUE(first);
  const int earned = first->coins;
  ASSERT_TRUE(KickAt(first->transform().position()));
  PongController* rules = PongController::instance;
  while (!rules->ended()) ASSERT_TRUE(KickAt(Wide()));
  const int before = CoinsManager::currentCoins;
  EXPECT_EQ(CoinsManager::pendingCoins(), earned);
  finger.reset();
  engine_.reset();
  netkick::testing::ResetRunState();
  engine_ = std::make_unique<engine::Engine>();
  engine::Screen::Set(1080, 1920);
  engine().scenes().LoadScene("Loader");
  Step(2);
  EXPECT_EQ(CoinsManager::currentCoins, before + earned);
  EXPECT_EQ(CoinsManager::pendingCoins(), 0);
}

TEST_F(BonusStageTest, LeavingTheFinalsEndScreenForTheMenuKeepsTheBonusStageOnThePlayButtonUntilPlayed) {
  PlantFinal(0);
  WinTheFinalAndGoOn(true);
  PongController* rules = PongController::instance;
  const int chances = rules->chances;
  for (int i = 0; i < chances; ++i) ASSERT_TRUE(KickAt(Wide())) << "kick " << i + 1;
  ASSERT_TRUE(rules->ended());
  Tap("NextMatchButton");
  ASSERT_TRUE(Reach(SceneName(GameAssets::tournaments()->tournaments[1]->scene), 15));
  EXPECT_EQ(LevelManager::Career().currentMatch->tourneyId, 1);
  EXPECT_EQ(LevelManager::Career().currentMatch->matchId, 0);
  // Played once, it is not offered again: the menu's play is the next tournament's first match.
  engine().scenes().LoadScene("Menu");
  ASSERT_TRUE(Reach("Menu"));
  EXPECT_EQ(LevelManager::Career().currentMatch->tourneyId, 1);
  EXPECT_EQ(LevelManager::Career().currentMatch->matchId, 0);
}

}  // namespace bonus_stage_test
