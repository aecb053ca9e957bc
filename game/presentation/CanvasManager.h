#pragma once
// The match canvas: the curtain of the round transition between points, the scoreboard, the
// match-end animations (win, lose, champion) and their next-match and retry buttons; in the
// menu scene the tournament selector.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/utilities/GeneralUtilities.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
class UIView;
}  // namespace engine
class ClaimTrophyController;

class CanvasManager : public engine::Component {
 public:
  using Action = Tarnel::Utilities::GeneralUtilities::Action;

  static inline CanvasManager* instance = nullptr;
  // The callback of the running round transition.
  static inline Action transitionListener;
  static constexpr const char* Clicked = "Clicked";
  static constexpr float kTransitionDelay = 1;
  static constexpr float kChampionDelay = 1;
  static constexpr float kCoinFlightSeconds = 0.25f;
  static constexpr float kCoinFlightSpread = 0.05f;
  // Triggers of the match-end animator.
  static constexpr const char* kCover = "cover";
  static constexpr const char* kChange = "change";
  static constexpr const char* kWin = "win";
  static constexpr const char* kLose = "lose";
  static constexpr const char* kWinChampion = "winChampion";
  static constexpr const char* kReset = "reset";

  // ---- menu scene
  engine::Ref<engine::UIView> _worldSelectorView;
  int tourSelected = 0;
  engine::Ref<engine::SceneObject> parentPanel;
  engine::Ref<engine::Animator> filledButtonAnimator;
  bool buttonClicked = false;
  // ---- match scene
  engine::Ref<engine::SceneObject> startScreen, prizeHolder;
  engine::Ref<ClaimTrophyController> claimTrophyController;
  engine::Ref<engine::Animator> matchEndAnimator;
  engine::Ref<engine::Button> nextMatchButton, retryButton, startScreenButton;
  engine::Ref<engine::Text> prize;
  engine::Ref<engine::Image> coinImage;
  engine::Ref<engine::UIView> scoreboard;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  // The round transition between points: after 1 s the curtain plays; the callback runs when
  // it reaches its event, then OnRoundTransitionEnd is raised.
  static void Transition(Action callback);
  void OnTransitionEnd();

  void StartGame();
  void StartGameFlagTransitionStart();
  void StartGameFlagTransitionEnd();
  void WinAnimation();
  void LoseAnimation();
  void OnWinAnimationEnd();
  void WinChampionAnimation();
  void NextMatch();
  void OnNextMatchButtonClick();
  void OnRetryButtonClick();

  void LoadMatch();
  void OpenDirectly();
  void OpenSelector();
  void CloseSelector();
  void CloseSelectorFromView();
  void CloseSelectorFromViewWithoutReset();
  void TourSelected(int n) { tourSelected = n; }
  std::string ReturnTour();

  void InitScoreboardUI();
  void ShowScoreboardUI();
  void HideScoreboardUI();
  void RemoveScoreboardUI();

 private:
  engine::Routine TransitionAfterDelay(Action callback);
  engine::Routine ChampionAfterDelay();
  engine::RoutineHandle transitionWait_;  // one round transition waits at a time
  void Fire(const char* trigger);
  void SetButtonEnabled(engine::Button* button, bool enabled);
  void RememberTrophyAtStake();
  // The level flow moves on to the next tournament as a final is won, before the claim screen
  // opens; the trophy claimed is the one played for.
  int trophyAtStake_ = -1;
  bool startRequested_ = false;
  bool listening_ = false;
  bool scoreboardListening_ = false;
};
