#pragma once
// The play screen: the scoreboard with both portraits, names and scores and the stage of the
// tournament, the bonus-coins notice and the tournament-won label the score keeper shows, and
// the praise messages of a rally.
#include <memory>

namespace engine {
class Animator;
class Image;
class RectTransform;
class SceneObject;
class Text;
class UIView;
struct Sprite;
}  // namespace engine
class FeedbackManager;
class PopText;

namespace netkick::scenes {

struct PresentationTuning;

struct Scoreboard {
  engine::UIView* view = nullptr;
  engine::RectTransform* bar = nullptr;  // the scoreboard's own rectangle
  engine::Text *playerScore = nullptr, *enemyScore = nullptr, *enemyName = nullptr;
  engine::Image *playerFlag = nullptr, *enemyFlag = nullptr;
  engine::Animator *playerScoreAnimator = nullptr, *enemyScoreAnimator = nullptr;
  engine::SceneObject *eighth = nullptr, *quarter = nullptr, *semi = nullptr, *final = nullptr;
  engine::SceneObject* extraCoinsPanel = nullptr;
  engine::SceneObject* winTournamentLabel = nullptr;
  engine::Image* trophyImage = nullptr;
  engine::Text *textTour = nullptr, *rewardText = nullptr;
  engine::SceneObject *bottomTrophy = nullptr, *sideTrophy = nullptr;
  engine::Image* sideTrophyImage = nullptr;
  std::shared_ptr<engine::Sprite> bronzeSide, silverSide, goldSide;
  FeedbackManager* feedback = nullptr;
  PopText* popText = nullptr;  // pops messages ("+10") over the court
  engine::RectTransform* canvas = nullptr;
};

// `pointsToWin` is shown under the stage ("First to 3 points wins").
Scoreboard BuildScoreboard(const PresentationTuning& tuning, int pointsToWin);

}  // namespace netkick::scenes
