/*
 * Takes one match result, fills the labels and portraits of both end screens, pays a win, then
 * shows the matching view after a delay. Awake claims the static instance and subscribes;
 * OnMatchEnd passes a result on only for the component that holds that instance. SetFinish sets
 * the finished flag and nothing here clears it, so each component handles a single match. From
 * there the player restarts the active scene, goes to the menu or asks for the replay.
 */
#include "game/presentation/EndGameManager.h"

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/economy/CoinsManager.h"
#include "game/framework/ui/Pictures.h"
#include "game/match/GlobalManager.h"
#include "game/progression/CareerLink.h"

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

// A missing picture keeps the portrait's own look.
void SetPortrait(const engine::Ref<engine::Image>& image, const std::shared_ptr<engine::Sprite>& sprite) {
  if (!image || !sprite) return;
  image->sprite = sprite;
  image->SetColor(engine::Color(1, 1, 1, 1));
  image->preserveAspect = true;
}

}  // namespace

void EndGameManager::Awake() {
  instance = this;
  matchEnd_ = GlobalManager::onMatchEnd.Subscribe(engine::Delegate<void(const MatchResult&)>::Bind<&EndGameManager::OnMatchEnd>(this));
}

void EndGameManager::OnDestroy() {
  // A later copy may have claimed the pointer in its own Awake; clearing it then would make that
  // copy ignore results.
  if (instance == this) instance = nullptr;
}

// The score keeper reports to every end screen that listens; only the run's one shows it, as
// when the score keeper told that one alone.
void EndGameManager::OnMatchEnd(const MatchResult& result) {
  if (instance != this) return;
  SetFinish(result.bonusCoins, result.playerScore, result.enemyScore, result.playerWon);
}

void EndGameManager::SetFinish(int _bonusCoins, int playerScore, int enemyScore, bool playerWin) {
  if (finished) {
    engine::Console::Warning("[EndGameManager] the match end was reported twice; the second report is ignored");
    return;
  }
  bonusCoins = _bonusCoins;
  finalPlayerScore = playerScore;
  finalEnemyScore = enemyScore;
  playerWon = playerWin;
  finished = true;

  CareerLink::Opponent opponent = CareerLink::CurrentOpponent();
  SetText(_winEnemyName, opponent.name);
  SetText(_loseEnemyName, opponent.name);
  std::shared_ptr<engine::Sprite> portrait = LoadRoundPicture(opponent.portrait);
  SetPortrait(_winEnemyImage, portrait);
  SetPortrait(_loseEnemyImage, portrait);
  SetText(_coinsReceived, std::to_string(opponent.coins));
  SetText(_bonusCoinsText, std::to_string(_bonusCoins));
  if (playerWin) {
    // With a bonus of 20 and a prize of 100 the balance changes once, by 120, while the labels
    // show 20 and 100 separately.
    CoinsManager::ChangeCoins(_bonusCoins + opponent.coins);
    // A win reads the previous stage and a loss the current one, so this relies on the career
    // having already moved on when a win arrives.
    std::string stage = CareerLink::PreviousStageName();
    SetText(_matchRound, stage);
    SetText(_matchRoundOpacity, stage);
  } else {
    std::string stage = CareerLink::CurrentStageName();
    SetText(_matchRoundLose, stage);
    SetText(_matchRoundOpacityLose, stage);
  }
  for (auto* t : {&_enemyScoreWin, &_enemyScoreLose}) SetText(*t, std::to_string(enemyScore));
  for (auto* t : {&_playerScoreWin, &_playerScoreLose}) SetText(*t, std::to_string(playerScore));
  StartRoutine(Finish(playerWin));
}

engine::Routine EndGameManager::Finish(bool playerWin) {
  co_await engine::Wait::Seconds(_endGameDelay);
  const engine::Ref<engine::UIView>& view = playerWin ? _winScreenView : _loseScreenView;
  if (view) {
    view->Object().SetActive(true);
    view->Show();
  }
}

void EndGameManager::Restart() {
  CareerLink::LoadScene(engine::Engine::Current().scenes().GetActiveScene().name());
}

void EndGameManager::GoToMenu() {
  // Time scale is global, so a slowed or stopped match would otherwise carry over into the menu.
  engine::Time::SetTimeScale(1);
  CareerLink::LoadScene("Menu");
}

void EndGameManager::WatchAgain() {
  // Does nothing unless a replay is on offer and something listens for the request.
  if (watchAgainOffered && watchAgainRequested.HasSubscribers()) watchAgainRequested.Invoke();
}
