#pragma once
// The swipe hint's animation: the hand runs up the screen from the line's start again and
// again (in real time, so it moves at the same pace in slow motion), and at the moments of the
// clip it forwards the events to the lessons: the stroke starts, the line shows, the stroke ends.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}
class GameplayTutorial;

class GameplayTutorialHelper : public engine::Component {
 public:
  engine::Ref<GameplayTutorial> _gamePlayTutorial;
  engine::Ref<engine::SceneObject> line;
  // The hand that moves, and the stroke it draws in canvas units.
  engine::Ref<engine::RectTransform> hand;
  engine::Vector2 from{0, 0}, to{0, 420};
  float strokeSeconds = 0.8f, restSeconds = 0.6f;

  void StartSwipe();
  void ClearSwipe();
  void SetLineActive();
  void SetLineDeactive();

  void OnEnable() override;
  void Update() override;

 private:
  float clock_ = 0;
  bool stroking_ = false;
};
