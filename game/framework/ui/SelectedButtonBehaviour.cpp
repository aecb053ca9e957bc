/*
 * Switches a button between its own sprites and a selected set. Start records the button's
 * original look, which SetButtonState needs in order to put it back; a button that does not use
 * sprite swapping is never recorded and keeps its look.
 */
#include "game/framework/ui/SelectedButtonBehaviour.h"

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace engine;

std::string SceneObjectPath(const SceneObject& object) {
  std::string path;
  for (const Transform* t = &object.transform(); t; t = t->Parent()) path = "/" + t->Object().name() + path;
  return path;
}

void SelectedButtonBehaviour::Start() {
  button_ = GetComponent<Button>();
  if (!button_) {
    Console::Error("Botão que era para ser selecionavel não tem botão. Nome do componente: " + SceneObjectPath(Object()));
    Destroy(this);
    return;
  }
  if (button_->transition == SelectableTransition::SpriteSwap) {
    normalState_ = button_->spriteState;
    if (auto* img = dynamic_cast<Image*>(button_->targetGraphic)) normalSprite_ = img->sprite;
    recorded_ = true;
  }
  // Applies a state set before Start, when SetButtonState could do no more than remember it.
  SetButtonState(state_);
}

void SelectedButtonBehaviour::SetButtonState(bool selected) {
  state_ = selected;
  if (!button_ || !recorded_) return;
  button_->spriteState = selected ? selectedSpriteState : normalState_;
  // Without a selected sprite the normal one stays, even while selected.
  button_->SetNormalSprite(selected && selectedSprite ? selectedSprite : normalSprite_);
}
