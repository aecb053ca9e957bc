#pragma once
// What the ball and the swipe input ask of the court characters, and the flags they set on them.
// The court characters implement these next to their component base; the ball finds them by the
// "PlayerCharacter" and "EnemyCharacter" tags, and where a side has none it skips what needs it.
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class CharacterLink {
 public:
  virtual ~CharacterLink() = default;

  virtual engine::Vector3 CharacterPosition() const = 0;
  // The character's own measure of how far the ball is, refreshed every frame (`distance`).
  virtual float BallDistance() const = 0;
  // Share of the incoming flight, in percent, after which the character may start to react.
  virtual float ReactionThreshold() const = 0;
  virtual void SetInRangeToReaction(bool inRange) = 0;
};

// The user's character.
class PlayerLink : public CharacterLink {
 public:
  virtual float PlayerRange() const = 0;     // distance from the ball within which a shot may go
  virtual float RangeLevel() const = 0;      // the total range attribute level (`range`)
  virtual float AccuracyOffset() const = 0;  // scale of the user's landing marker
  virtual bool InRangeToShoot() const = 0;
  virtual void SetInRangeToShoot(bool inRange) = 0;
  // Point at the character's feet where the user's serve starts; null when the model has none.
  virtual engine::Transform* FeetPosition() const = 0;
  // The ring under the character that the ball shows and scales; null when there is none.
  virtual engine::SceneObject* RangeIndicator() const = 0;
  // Colour code of that ring: 1 may shoot, 2 out of range (3 missed, 4 close).
  virtual void ChooseRingColor(int code) = 0;
};

// The computer opponent.
class OpponentLink : public CharacterLink {
 public:
  // Whether the user's shot will come down inside, as the ball judged it at the release.
  virtual void SetWillHitInside(bool inside) = 0;
};
