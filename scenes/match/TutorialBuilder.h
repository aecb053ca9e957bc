#pragma once
// The first match's lessons: the step lists and their events, the swipe hint (a hand drawing a
// line up the screen), the lesson texts, the target markers on the court and the movement view,
// wired to the score keeper and the opponent. Built only into a tutorial match.
class ScoreController;
class EnemyBehaviour;
class GameplayTutorial;

namespace netkick::scenes {

GameplayTutorial* BuildGameplayTutorial(ScoreController* score, EnemyBehaviour* enemy);

}  // namespace netkick::scenes
