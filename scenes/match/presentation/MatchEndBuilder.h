#pragma once
// The match-end canvas: the curtains of the round transition and the game's start, the win and
// lose banners, the end views with names, portraits, scores and coins, their next-match, retry
// and menu buttons, and the champion's trophy claim.
namespace engine {
class Animator;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class CanvasManager;
class ClaimTrophyController;
class EndGameManager;
class TrophiesVersusView;

namespace netkick::scenes {

struct PresentationTuning;

struct MatchEndScreens {
  engine::RectTransform* root = nullptr;
  engine::Animator* animator = nullptr;
  CanvasManager* canvas = nullptr;
  EndGameManager* endGame = nullptr;
  ClaimTrophyController* claim = nullptr;
  TrophiesVersusView* trophyRow = nullptr;
  engine::Canvas* flights = nullptr;  // the canvas flying coins and trophies cross
  engine::Image* playerPortraitWin = nullptr;
  engine::Image* playerPortraitLose = nullptr;
};

MatchEndScreens BuildMatchEndScreens(const PresentationTuning& tuning);
// The coin balance in the corner of `root`, where coins fly to across `flights`.
void BuildCoinCounter(engine::RectTransform* root, engine::Canvas* flights, const PresentationTuning& tuning);

}  // namespace netkick::scenes
