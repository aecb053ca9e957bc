#pragma once
// Counts the points of a match and shows them, hands the serve to the side that won the point
// once the round transition is over, and ends the match when a side reaches maxScore: it raises
// onPlayerWin or onPlayerLose and gives the end screen the final score and the bonus coins.
// It also shows the opponent's name and portrait, the label of the tournament stage and, when a
// tournament is won, the trophy label. In a tutorial match the opponent's points do not count.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Image;
struct Sprite;
}  // namespace engine
namespace CustomGenericText {
class GenericText;
}
class CharacterConfig;
class InputManager;
struct TournamentWin;

class ScoreController : public engine::Component {
 public:
  using Text = engine::Ref<CustomGenericText::GenericText>;
  using Object = engine::Ref<engine::SceneObject>;

  // Bonus coins of a won match: 100 per point of lead beyond the first, nothing below a lead of 2.
  static int BonusCoins(uint32_t playerScore, uint32_t enemyScore);

  Object eighth, quarter, semi, final;
  bool debugMode = false;
  Object tutorialObject, targetTutorial;
  Text playerScoreText, enemyScoreText;
  engine::Ref<engine::Image> playerFlag, enemyFlag;
  Text enemyName, enemyNameLose, enemyNameOpacityWin, enemyNameOpacityLose;
  Object _extraCoinsPanel;
  engine::Ref<engine::Animator> playerScoreAnimator, enemyScoreAnimator;
  Object winTournamentLabel;
  uint32_t maxScore = 3;
  engine::Ref<engine::Image> _trophyImage;
  Text _textTour, _rewardText;
  Object bottomTrophy, sideTrophy;
  engine::Ref<engine::Image> sideTrophyImage;  // the picture on `sideTrophy` that takes the metal
  std::shared_ptr<engine::Sprite> _bronzeSide, _silverSide, _goldSide;

  CharacterConfig* currentEnemy = nullptr;  // the opponent announced for this match
  engine::Ref<InputManager> _inputManager;
  uint32_t playerScore = 0;
  uint32_t enemyScore = 0;

  void OnPlayerScore(bool insideCourt);
  void OnEnemyScore(bool insideCourt);
  void ConfigPlayer(CharacterConfig* config) {}
  void OnGetEnemyConfig(CharacterConfig* config);
  void OnShowVersus();
  void Win();
  void ActiveWinLabel(const TournamentWin& won);
  static void SetPlayerPortrait(std::shared_ptr<engine::Sprite> sprite);
  void ConfigEnemy(CharacterConfig* config);
  void ReactiveInput();

  void Awake() override;
  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  void UpdateScore();
  void EndForPlayer();
  void EndForEnemy();
  void RoundTransition(bool playerServes);
  void ShowCurrentStage();
  void ShowStageLabel(int matchId);
  static void SetText(const Text& text, const std::string& value);
  static void Show(const Object& object, bool visible);
  static void Trigger(const engine::Ref<engine::Animator>& animator);
  static void ServePlayer();
  static void ServeEnemy();
  // The ball after a point: it may not shoot until the next serve, which `playerServes` or
  // `enemyServes` says is coming.
  void BallAfterPoint(bool playerServes, bool enemyServes);
  void BallAtMatchEnd();
  void BallReset();
  engine::Routine AnnounceFailedServe();
  bool ended_ = false;
  engine::Subscriptions subscriptions_;
};
