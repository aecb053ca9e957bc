#pragma once
// A stand-in for the user's character on courts that have none yet: a still figure at the serve
// spot with its feet point, its range ring and the ball's range indicator, answering the ball's
// questions with the values of the court tuning.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/match/CharacterLink.h"

namespace engine {
class MeshRenderer;
}

namespace netkick::scenes {

struct CourtTuning;

class StandInPlayer : public engine::Component, public PlayerLink {
 public:
  float playerRange = 3, range = 3, accuracyOffset = 1, reactionOffset = 25;
  bool inRangeToReaction = false, inRangeToShoot = false;
  float distance = 0;
  engine::Ref<engine::SceneObject> feetPosition;
  engine::Ref<engine::SceneObject> rangeIndicator;
  engine::Ref<engine::MeshRenderer> ring;
  engine::Color ringColors[4];  // may shoot, out of range, missed, close
  int ringColor = 0;

  // A figure tagged "PlayerCharacter" built from the tuning's stand-in values.
  static StandInPlayer* Build(const CourtTuning& tuning);

  void Update() override;

  engine::Vector3 CharacterPosition() const override;
  float BallDistance() const override { return distance; }
  float ReactionThreshold() const override { return reactionOffset; }
  void SetInRangeToReaction(bool inRange) override { inRangeToReaction = inRange; }
  float PlayerRange() const override { return playerRange; }
  float RangeLevel() const override { return range; }
  float AccuracyOffset() const override { return accuracyOffset; }
  bool InRangeToShoot() const override { return inRangeToShoot; }
  void SetInRangeToShoot(bool inRange) override { inRangeToShoot = inRange; }
  engine::Transform* FeetPosition() const override;
  engine::SceneObject* RangeIndicator() const override { return rangeIndicator.Get(); }
  void ChooseRingColor(int code) override;
};

}  // namespace netkick::scenes
