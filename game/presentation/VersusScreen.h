#pragma once
// The screen before the first serve: the opponent turning on its stand with its name and flag,
// the tournament, the ladder of opponents, the trophy at stake and the play button. One copy
// lives for the whole run; it starts the game of each match exactly once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "game/framework/utilities/GeneralUtilities.h"
#include "game/match/GlobalManager.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
class UIView;
struct AnimationEvent;
}  // namespace engine
class CameraManager;
class CharacterConfig;
class ProgressionBarController;
class ProgressionIcon;
class TournamentConfig;
class TrophyView;

class VersusScreen : public engine::Component {
 public:
  using Action = Tarnel::Utilities::GeneralUtilities::Action;
  static constexpr const char* kIntroTrigger = "intro";
  static constexpr const char* kEndAnimationEvent = "OnEndVersusAnimation";
  static constexpr int kPreviewLayer = 11;

  static inline VersusScreen* instance = nullptr;
  // Its announcements live on the hub, where the match floor hears them too.
  static inline engine::Event<>& onShowVersus = GlobalManager::onShowVersus;
  static inline engine::Event<>& onTapToPlay = GlobalManager::onTapToPlay;

  engine::Ref<engine::Animator> transitionAnimator;
  engine::Ref<engine::UIView> versusCanvas, upgradeScreen;
  engine::Ref<engine::SceneObject> normalBackground, championBackground;
  engine::Ref<engine::SceneObject> enemyData, bonusData, trophiesData, UIMenu;
  engine::Ref<engine::Text> currentTournament, enemyName;
  engine::Ref<engine::Text> currentStage;  // the stage of the match ("Semi Final")
  engine::Ref<ProgressionBarController> progressBar;
  engine::Ref<engine::SceneObject> currentEnemy;  // the opponent's preview model
  engine::Ref<engine::Image> enemyFlag;
  engine::Ref<engine::Button> playButton, playButtonBonusStage, storeButton;
  engine::Ref<TrophyView> trophyToBeWon;
  engine::Ref<ProgressionIcon> upgradeScreenEnemyIcon;
  engine::Ref<CameraManager> cameraManager;  // looked up in the match scene
  std::vector<Action> onEndVersusAnimation;

  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  void ConfigEnemy(CharacterConfig* config);
  void OnNewTournament(TournamentConfig* tournament);
  void OnStartGame();
  void OnShowScreen();
  void OnFinishProgressAnimation();
  void OnTapToPlay();
  void OnScreenHidden();
  void OnEndVersusAnimation();
  void GoToCustomization();
  void ReturnFromCustomization();
  void CheckEnableComponents();
  void DoVersusAnimation(Action callback);
  void CallStartGameEvents();

  // Whether this match's game has started (onGameStart raised).
  bool gameStarted() const { return gameStarted_; }

 private:
  void ShowTournamentNumber();
  static bool IsBonus();
  static CharacterConfig* OpeningOpponent();
  void RaiseGameStart();
  void NewMatch();
  void PlayIntro(Action callback);
  void ShowUpgradeButtons();
  void SetBackground();
  // The ladder as it stands, then the step from the opponent just beaten to the next one.
  void ShowLadder();
  void ShowPreview(const CharacterConfig* character);
  void HideLater(const engine::Ref<engine::UIView>& view);
  void OnAnimationEvent(const engine::AnimationEvent& e);
  void Subscribe(bool on);

  bool duplicate_ = false;
  bool subscribed_ = false;
  bool gameStarted_ = false;     // onGameStart raised for this match
  bool introRequested_ = false;  // the camera intro asked for this match
  bool waitingForPlay_ = false;  // the first match waits on the play button
};
