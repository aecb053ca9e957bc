/*
 * Forwards three named animation events from the animator on this object to the character
 * behaviour. Awake registers one shared handler for the three names, and Relay picks the matching
 * method by the event's name. Each method looks the behaviour up at that moment, and the event is
 * dropped if there is none.
 */
#include "game/characters/CharacterAnimationEventsListener.h"

#include "engine/anim/Animator.h"
#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "game/characters/CharacterBehaviour.h"

void CharacterAnimationEventsListener::Awake() {
  engine::Animator* animator = GetComponent<engine::Animator>();
  if (!animator) {
    engine::Console::Warning("CharacterAnimationEventsListener on '" + Object().name() + "': no animator on its object");
    return;
  }
  auto relay = engine::AnimationEventHandler::Bind<&CharacterAnimationEventsListener::Relay>(this);
  // A name must appear both here and in Relay: one missing here never arrives, and one missing
  // there is ignored.
  for (const char* name : {"OnAttackHitBall", "OnHitBallServing", "OnEndServing"}) animator->OnEvent(name, relay, this);
}

void CharacterAnimationEventsListener::Relay(const engine::AnimationEvent& e) {
  if (e.name == "OnAttackHitBall") OnAttackHitBall();
  else if (e.name == "OnHitBallServing") OnHitBallServing();
  else if (e.name == "OnEndServing") OnEndServing();
}

void CharacterAnimationEventsListener::OnAttackHitBall() {
  if (CharacterBehaviour* c = characterBehaviour.Get()) c->OnAttackHitBall();
}
void CharacterAnimationEventsListener::OnHitBallServing() {
  if (CharacterBehaviour* c = characterBehaviour.Get()) c->OnHitBallServing();
}
void CharacterAnimationEventsListener::OnEndServing() {
  if (CharacterBehaviour* c = characterBehaviour.Get()) c->OnEndServing();
}
