#pragma once
// A stand-in court character built from primitives: it breathes, turns to face the ball,
// walks to where it will meet the ball and leans into each strike.
#include "engine/core/Component.h"
#include "scenes/showcase/ShowcaseConfig.h"

namespace netkick::scenes {

class ShowcaseFigure : public engine::Component {
 public:
  // Builds the figure's objects under a new root placed at the look's position.
  static ShowcaseFigure* Build(const FigureLook& look);

  engine::Transform* body = nullptr;  // everything above the feet; leans and bobs
  engine::Transform* faceTarget = nullptr;
  engine::Vector3 walkTarget{0};
  float moveSpeed = 3;

  void Strike() { strikeTime_ = 0; }
  // Where this figure meets the ball: in front of its chest, towards the net.
  engine::Vector3 ContactPoint(float height) const;

  void Start() override;
  void Update() override;

 private:
  float strikeTime_ = 10;
  float phase_ = 0;
};

}  // namespace netkick::scenes
