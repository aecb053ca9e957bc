/*
 * Steps a running scene through the screens of a match, one screen per load. Start puts the screen
 * for the director's state on show, usually by running a coroutine that sets up a mid-match
 * picture, waits a moment and then raises the event or makes the call that opens the screen.
 * Update works out which state is due, by key or by clock, and Next loads the scene again when it
 * changes. The pick made with a key lives in file-level variables, since each load builds a new
 * director.
 */
#include "scenes/presentation_test/PresentationTestDirector.h"

#include <cmath>

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/framework/localization/LocalizationController.h"
#include "game/match/GlobalManager.h"
#include "game/match/ScoreController.h"
#include "game/presentation/CanvasManager.h"
#include "game/progression/CareerLink.h"
#include "game/presentation/cameras/CameraManager.h"
#include "game/presentation/feedback/FeedbackManager.h"
#include "game/presentation/pause/PausePanel.h"
#include "game/presentation/VersusScreen.h"
#include "game/progression/LevelManager.h"

namespace netkick::scenes {
namespace {

// A state picked with the number keys holds until another key is pressed.
int g_requested = -1;
// Set by the first number key and not cleared here, so from then on the clock no longer changes
// the state.
bool g_manual = false;

// Passes over the event when nobody has subscribed to it.
void Raise(engine::Event<>& e) {
  if (e.HasSubscribers()) e.Invoke();
}

}  // namespace

// The names stand in enum order. A new state needs an entry here, a key in Update and a case in
// Start. Count or a value out of range gives "?".
const char* PresentationTestDirector::Name(PresentationState state) {
  static const char* const kNames[] = {"versus", "play", "curtain", "win", "lose", "champion", "pause"};
  int i = static_cast<int>(state);
  return i >= 0 && i < static_cast<int>(PresentationState::Count) ? kNames[i] : "?";
}

// A picked state wins over the clock. Otherwise the run is cut into equal slots and wraps after
// the last: with 7 s per state, 30 s gives floor(4.28) = 4, Lose, and 49 s gives 7 % 7 = 0, Versus
// again. The second modulo keeps negative times in range, and a length of zero or less stays on
// Versus.
PresentationState PresentationTestDirector::StateAt(float seconds, float secondsPerState) {
  if (g_requested >= 0) return static_cast<PresentationState>(g_requested);
  int count = static_cast<int>(PresentationState::Count);
  int k = secondsPerState > 0 ? static_cast<int>(std::floor(seconds / secondsPerState)) : 0;
  return static_cast<PresentationState>(((k % count) + count) % count);
}

void PresentationTestDirector::Start() {
  engine::Console::Log(std::string("PresentationTest: showing ") + Name(state));
  VersusScreen* versus = VersusScreen::instance;
  if (versus && state != PresentationState::Versus && versus->versusCanvas) versus->versusCanvas->Hide(true);
  // As the level flow's announcement of the opponent would.
  if (score) score->ConfigEnemy(LevelManager::Career().currentEnemy);
  switch (state) {
    case PresentationState::Versus:
      if (versus) {
        versus->OnNewTournament(CareerLink::CurrentTournament());
        // Counts the tournament being played as well as those won: with none won yet the label
        // gets 1.
        if (versus->currentTournament)
          versus->currentTournament->SetText(LocalizationController::GetLocalizedValue(
              LocalizationTableName::General, "versus_tournament", {CareerLink::TournamentsWon() + 1}));
      }
      if (CanvasManager::instance) CanvasManager::instance->StartGame();
      break;
    case PresentationState::Play: StartRoutine(Play()); break;
    case PresentationState::Curtain: StartRoutine(Curtain()); break;
    case PresentationState::Win: StartRoutine(Win(false)); break;
    case PresentationState::Lose: StartRoutine(Lose()); break;
    case PresentationState::Champion: StartRoutine(Win(true)); break;
    case PresentationState::Pause: StartRoutine(Pause()); break;
    case PresentationState::Count: break;
  }
}

void PresentationTestDirector::Update() {
  static const engine::KeyCode kKeys[] = {engine::KeyCode::Alpha1, engine::KeyCode::Alpha2, engine::KeyCode::Alpha3,
                                          engine::KeyCode::Alpha4, engine::KeyCode::Alpha5, engine::KeyCode::Alpha6,
                                          engine::KeyCode::Alpha7};
  // The index is both the place in kKeys and the state's number, so Alpha1 gives 0, Versus. The
  // key of the state already on show loads it afresh.
  for (int i = 0; i < static_cast<int>(PresentationState::Count); ++i)
    if (engine::Input::GetKeyDown(kKeys[i])) {
      g_manual = true;
      Next(static_cast<PresentationState>(i));
      return;
    }
  if (g_manual) return;
  PresentationState now = StateAt(engine::Time::unscaledTime(), secondsPerState);
  if (now != state) Next(now);
}

void PresentationTestDirector::Next(PresentationState next) {
  // One director asks for one load at most, even if Update runs again before it is gone.
  if (leaving_) return;
  leaving_ = true;
  // In timed mode the argument is not kept: -1 sends StateAt back to the clock, and the new scene
  // works out its state for itself.
  g_requested = g_manual ? static_cast<int>(next) : -1;
  engine::Engine::Current().scenes().LoadScene("PresentationTest");
}

// Play as it looks mid-match: the gameplay view, the scoreboard in, a score on the board.
void PresentationTestDirector::ShowPlay(int playerPoints, int enemyPoints) {
  if (presentation.cameras.manager) presentation.cameras.manager->HardChangeToGameplayCam();
  // Raised before the points are written, so a score that a subscriber sets during the event is
  // replaced by the ones asked for.
  Raise(GlobalManager::OnMatchStart);
  if (score) {
    score->playerScore = static_cast<uint32_t>(playerPoints);
    score->enemyScore = static_cast<uint32_t>(enemyPoints);
  }
  // No scoring event is raised for these points, so the labels are written here beside the
  // keeper's own numbers.
  if (presentation.scoreboard.playerScore) presentation.scoreboard.playerScore->SetText(std::to_string(playerPoints));
  if (presentation.scoreboard.enemyScore) presentation.scoreboard.enemyScore->SetText(std::to_string(enemyPoints));
  if (presentation.scoreboard.semi) presentation.scoreboard.semi->SetActive(true);
}

engine::Routine PresentationTestDirector::Play() {
  ShowPlay(2, 1);
  // Leaves the scoreboard alone on screen first. With 7 s per state the praise comes about 9.6 s
  // into the run, shortly before the 10 s of frame 600.
  co_await engine::Wait::Seconds(2.6f);
  FeedbackManager::OnPlayerHitBall(3);
}

engine::Routine PresentationTestDirector::Curtain() {
  ShowPlay(1, 1);
  co_await engine::Wait::Seconds(0.05f);
  GlobalManager::onPlayerScore.Invoke(true);  // the score keeper starts the round transition
}

engine::Routine PresentationTestDirector::Win(bool champion) {
  // Both wins end on two points for the user; the final is shown as the closer match, 2-1 against
  // 2-0.
  ShowPlay(2, champion ? 1 : 0);
  co_await engine::Wait::Seconds(0.3f);
  // As the level flow does on a win: the match just won becomes the previous one.
  LevelManager::Career().previousMatch = LevelManager::Career().currentMatch;
  if (score) score->Win();
  // A normal win stays on the win screen; the steps below belong to the champion state alone.
  if (!champion) co_return;
  // On to the title: the next-match button, as the user would press it once it is ready.
  co_await engine::Wait::Until([] {
    // Looked up again at each check, so a canvas or button that is not there yet only prolongs the
    // wait.
    auto* canvas = CanvasManager::instance;
    return canvas && canvas->nextMatchButton && canvas->nextMatchButton->interactable();
  });
  co_await engine::Wait::Seconds(0.2f);
  // Checked once more because the canvas may have gone during the pause above.
  if (CanvasManager::instance) CanvasManager::instance->OnNextMatchButtonClick();
}

engine::Routine PresentationTestDirector::Lose() {
  ShowPlay(1, 2);
  co_await engine::Wait::Seconds(0.3f);
  // The loss comes in through the enemy's score event, where Win calls the score keeper directly.
  GlobalManager::onEnemyScore.Invoke(false);
}

engine::Routine PresentationTestDirector::Pause() {
  ShowPlay(2, 2);
  co_await engine::Wait::Seconds(0.6f);
  // Without a panel the state simply stays on the play view at 2-2.
  if (presentation.pause.panel) presentation.pause.panel->OpenPause();
}

}  // namespace netkick::scenes
