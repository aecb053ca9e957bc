/*
 * Passes a collision on to the ball as a net hit, and ignores objects without a BallBehaviour.
 */
#include "scenes/match/NetContact.h"

#include "engine/physics/Collision.h"
#include "game/match/BallBehaviour.h"

namespace netkick::scenes {

void NetContact::OnCollisionEnter(const engine::Collision& collision) {
  if (auto* ball = collision.transform().Object().GetComponent<BallBehaviour>()) ball->HittedNet();
}

}  // namespace netkick::scenes
