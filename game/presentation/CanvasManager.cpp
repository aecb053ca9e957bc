/*
 * Drives the match canvas by firing animator triggers and carrying on when the clips' events come
 * back through the OnTransitionEnd, OnWinAnimationEnd and StartGameFlagTransitionEnd methods.
 * GlobalManager's events start the win, lose and scoreboard steps, and buttons start the rest.
 * Where a step would wait on a missing animator or claim screen, the round transition, the game
 * start and the champion path move on directly. The instance pointer and the transition callback
 * are static, shared by all canvases, so the latest one to awake is in charge.
 */
#include "game/presentation/CanvasManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/economy/CoinsHUD.h"
#include "game/framework/ui/CustomButton.h"
#include "game/match/GlobalManager.h"
#include "game/match/InputManager.h"
#include "game/progression/CareerLink.h"
#include "game/presentation/MatchPlayLink.h"
#include "game/progression/trophies/ClaimTrophyController.h"
#include "game/progression/trophies/TrophiesController.h"

namespace {
using Self = CanvasManager;
using D0 = engine::Delegate<void()>;

void Raise(engine::Event<>& e) {
  if (e.HasSubscribers()) e.Invoke();
}
}  // namespace

void CanvasManager::Awake() {
  instance = this;
  GlobalManager::roundTransition = engine::Delegate<void(Action)>::FromFunction(&CanvasManager::Transition);
  if (nextMatchButton) nextMatchButton->onClick += D0::Bind<&Self::OnNextMatchButtonClick>(this);
  if (retryButton) retryButton->onClick += D0::Bind<&Self::OnRetryButtonClick>(this);
  if (startScreenButton) startScreenButton->onClick += D0::Bind<&Self::StartGameFlagTransitionStart>(this);
  // Tells OnDestroy that there are subscriptions to take back.
  listening_ = true;
  GlobalManager::onPlayerWin += D0::Bind<&Self::WinAnimation>(this);
  GlobalManager::onPlayerLose += D0::Bind<&Self::LoseAnimation>(this);
  GlobalManager::onGameStart += D0::Bind<&Self::RememberTrophyAtStake>(this);
}

void CanvasManager::Start() {
  CareerLink::SetOpeningByBack(false);
  RememberTrophyAtStake();
  if (scoreboard) InitScoreboardUI();
}

void CanvasManager::OnDestroy() {
  // Only the canvas in charge clears the shared state; an older one destroyed after a newer one
  // awoke must not cut off the newer one's transitions.
  if (instance == this) {
    instance = nullptr;
    transitionListener = {};
    GlobalManager::roundTransition = {};
  }
  if (!listening_) return;
  GlobalManager::onPlayerWin -= D0::Bind<&Self::WinAnimation>(this);
  GlobalManager::onPlayerLose -= D0::Bind<&Self::LoseAnimation>(this);
  GlobalManager::onGameStart -= D0::Bind<&Self::RememberTrophyAtStake>(this);
  RemoveScoreboardUI();
  // Still subscribed if the canvas goes before a win or loss has removed them.
  GlobalManager::onPlayerWin -= D0::Bind<&Self::HideScoreboardUI>(this);
  GlobalManager::onPlayerLose -= D0::Bind<&Self::HideScoreboardUI>(this);
}

void CanvasManager::Fire(const char* trigger) {
  if (engine::Animator* anim = matchEndAnimator.Get()) anim->SetTrigger(trigger);
}

void CanvasManager::SetButtonEnabled(engine::Button* button, bool enabled) {
  if (!button) return;
  if (auto* visual = button->GetComponent<CustomButton>())
    visual->SetEnableState(enabled);
  else
    button->SetInteractable(enabled);
}

// ---- round transition

void CanvasManager::Transition(Action callback) {
  // The point must go on even without a canvas, so the callback and the end event both run here,
  // in the same order as after a curtain.
  if (!instance) {
    engine::Console::Warning("[CanvasManager] no match canvas for the round transition; serving at once");
    if (callback) callback();
    Raise(GlobalManager::OnRoundTransitionEnd);
    return;
  }
  // A newer point's transition replaces one still waiting: two waits would both serve.
  instance->StopRoutine(instance->transitionWait_);
  // The replaced callback never runs: with requests at 0 s and 0.4 s, only the second goes on, at
  // about 1.4 s.
  instance->transitionWait_ = instance->StartRoutine(instance->TransitionAfterDelay(std::move(callback)));
}

engine::Routine CanvasManager::TransitionAfterDelay(Action callback) {
  co_await engine::Wait::Seconds(kTransitionDelay);
  // Stored only after the wait, so a curtain event arriving earlier cannot run this callback too
  // soon.
  transitionListener = std::move(callback);
  // Without the curtain nothing would ever end the transition: end it now.
  if (!matchEndAnimator) {
    OnTransitionEnd();
    co_return;
  }
  Fire(kChange);
}

void CanvasManager::OnTransitionEnd() {
  // Called through a local copy, so the running callback does not depend on the static member
  // staying unchanged.
  Action listener = transitionListener;
  if (listener) listener();
  Raise(GlobalManager::OnRoundTransitionEnd);
  // Emptied so that another curtain event cannot serve the same point again.
  transitionListener = {};
  MatchPlayLink::MarkTransitionFinished(engine::Engine::Current().FindObjectOfType<InputManager>());
}

// ---- start of the game

void CanvasManager::StartGameFlagTransitionStart() {
  CanvasManager* target = instance ? instance : this;
  // Set before the animator check, because the direct path below calls StartGameFlagTransitionEnd
  // at once and that returns unless a start was requested.
  target->startRequested_ = true;
  if (!target->matchEndAnimator) {
    target->StartGameFlagTransitionEnd();
    return;
  }
  target->Fire(kCover);
}

// The cover curtain also closes before the next match; only a requested start starts a game.
void CanvasManager::StartGameFlagTransitionEnd() {
  if (!startRequested_) return;
  // Cleared first, so one request starts one game however many curtain events follow.
  startRequested_ = false;
  StartGame();
}

void CanvasManager::StartGame() {
  if (startScreen) startScreen->SetActive(false);
  Raise(GlobalManager::onStartGame);
}

// ---- end of the match

void CanvasManager::WinAnimation() {
  // The prize stays hidden during the win clip; OnWinAnimationEnd shows it with its amount.
  if (prizeHolder) prizeHolder->SetActive(false);
  Fire(kWin);
}

void CanvasManager::LoseAnimation() { Fire(kLose); }

void CanvasManager::OnWinAnimationEnd() {
  SetButtonEnabled(nextMatchButton.Get(), true);
  if (prizeHolder) prizeHolder->SetActive(true);
  if (prize) prize->SetText(std::to_string(CareerLink::CurrentOpponentCoins()));
}

// The end screen has paid the win already; the coins flown here only show it.
void CanvasManager::OnNextMatchButtonClick() {
  int coins = CareerLink::PreviousOpponentCoins();
  bool champion = CareerLink::PreviousMatchIsChampion();
  // Disabled during the coin flight, so a second press cannot move on twice; OnWinAnimationEnd
  // enables it again.
  SetButtonEnabled(nextMatchButton.Get(), false);
  engine::Vector3 from(0, 0, 0);
  if (engine::Image* image = coinImage.Get()) from = engine::Vector3(image->rectTransform().position(), 0);
  // The flight may outlast this canvas, so its callback holds a Ref and checks it before use.
  engine::Ref<CanvasManager> self(this);
  // Integer division scales the prize down: 250 passes 25, and 7 passes 0. The champion screen or
  // next match waits for the callback.
  CoinsHUD::DoCoinAnimationToHUD(
      from, coins / 10, kCoinFlightSpread, 1,
      [self, champion] {
        if (!self) return;
        if (champion)
          self->WinChampionAnimation();
        else
          self->NextMatch();
      },
      kCoinFlightSeconds);
}

void CanvasManager::NextMatch() {
  Fire(kCover);
  Raise(GlobalManager::startNextMatch);
}

// Runs at Start and at each game start. A negative id, meaning no trophy, keeps the one remembered
// before.
void CanvasManager::RememberTrophyAtStake() {
  const int id = CareerLink::CurrentTrophyId();
  if (id >= 0) trophyAtStake_ = id;
}

void CanvasManager::WinChampionAnimation() {
  engine::Console::Log("[CanvasManager] Win throphy screen pops!");
  StartRoutine(ChampionAfterDelay());
}

// Looks up the remembered trophy first and falls back to the current one; the claim screen may
// still be handed null. It also receives NextMatch as its way onward, so the match flow continues
// from there.
engine::Routine CanvasManager::ChampionAfterDelay() {
  co_await engine::Wait::Seconds(kChampionDelay);
  if (ClaimTrophyController* claim = claimTrophyController.Get()) {
    Trophy* trophy = nullptr;
    if (trophyAtStake_ >= 0 && TrophiesController::getTrophy) trophy = TrophiesController::getTrophy(trophyAtStake_);
    if (!trophy && TrophiesController::getCurrentTrophy) trophy = TrophiesController::getCurrentTrophy();
    claim->Setup(trophy, D0::Bind<&Self::NextMatch>(this));
  }
  Fire(kWinChampion);
  // With no claim screen to move on from, the next match follows at once.
  if (!claimTrophyController) NextMatch();
}

void CanvasManager::OnRetryButtonClick() {
  Fire(kReset);
  Raise(GlobalManager::retry);
}

// ---- menu: the tournament selector

void CanvasManager::LoadMatch() {
  engine::Console::Log("Load Match");
  CareerLink::LoadCurrentTournamentScene();
}

void CanvasManager::OpenDirectly() {
  CareerLink::PrepareSceneLoad();
  CareerLink::LoadCurrentTournamentScene();
}

// The first press opens the selector and sets the flag; a press while the flag is still set also
// loads the current tournament's scene.
void CanvasManager::OpenSelector() {
  if (buttonClicked) OpenDirectly();
  buttonClicked = true;
  if (filledButtonAnimator) filledButtonAnimator->SetBool(Clicked, true);
  if (parentPanel) parentPanel->SetActive(true);
  if (_worldSelectorView) _worldSelectorView->Show();
}

void CanvasManager::CloseSelector() {
  buttonClicked = false;
  if (_worldSelectorView) _worldSelectorView->Hide();
  if (filledButtonAnimator) filledButtonAnimator->SetBool(Clicked, buttonClicked);
  CareerLink::SetOpeningByBack(true);
}

// For a view that is closing by itself: resets the flag and button but neither hides the view nor
// reports a back opening, as CloseSelector does.
void CanvasManager::CloseSelectorFromView() {
  buttonClicked = false;
  if (filledButtonAnimator) filledButtonAnimator->SetBool(Clicked, false);
}

// Keeps buttonClicked, so after an open the button stays in its clicked state and the next
// OpenSelector loads directly.
void CanvasManager::CloseSelectorFromViewWithoutReset() {
  if (filledButtonAnimator) filledButtonAnimator->SetBool(Clicked, buttonClicked);
}

// Zero counts as not chosen yet and asks the tour screen each time; an answer of -1 leaves it,
// giving "0". Once 3 is stored, "3" is returned without asking.
std::string CanvasManager::ReturnTour() {
  if (tourSelected == 0) {
    int tour = CareerLink::SelectedTour();
    if (tour >= 0) tourSelected = tour;
  }
  return std::to_string(tourSelected);
}

// ---- scoreboard

void CanvasManager::InitScoreboardUI() {
  // Guards against subscribing twice, which would run the handlers twice per event.
  if (scoreboardListening_) return;
  scoreboardListening_ = true;
  GlobalManager::OnMatchStart += D0::Bind<&Self::ShowScoreboardUI>(this);
  GlobalManager::onPlayerWin += D0::Bind<&Self::HideScoreboardUI>(this);
  GlobalManager::onPlayerLose += D0::Bind<&Self::HideScoreboardUI>(this);
}

// Serves a single match start, then unsubscribes; the listening flag stays set, so
// InitScoreboardUI does not subscribe it again.
void CanvasManager::ShowScoreboardUI() {
  if (scoreboard) {
    scoreboard->Object().SetActive(true);
    scoreboard->Show();
  }
  GlobalManager::OnMatchStart -= D0::Bind<&Self::ShowScoreboardUI>(this);
}

// Whichever result comes first removes both subscriptions.
void CanvasManager::HideScoreboardUI() {
  if (scoreboard) scoreboard->Hide();
  GlobalManager::onPlayerWin -= D0::Bind<&Self::HideScoreboardUI>(this);
  GlobalManager::onPlayerLose -= D0::Bind<&Self::HideScoreboardUI>(this);
}

void CanvasManager::RemoveScoreboardUI() { GlobalManager::OnMatchStart -= D0::Bind<&Self::ShowScoreboardUI>(this); }
