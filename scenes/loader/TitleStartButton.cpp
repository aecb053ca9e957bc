/*
 * Passes the button's press on to the level flow; the button must be assigned before Awake, which
 * is the only place that subscribes.
 */
#include "scenes/loader/TitleStartButton.h"

#include "engine/core/Console.h"
#include "engine/ui/Button.h"
#include "game/progression/LevelManager.h"

namespace netkick::scenes {

void TitleStartButton::Awake() {
  if (button) button->onClick += engine::Delegate<void()>::Bind<&TitleStartButton::Press>(this);
}

void TitleStartButton::OnDestroy() {
  if (button) button->onClick -= engine::Delegate<void()>::Bind<&TitleStartButton::Press>(this);
}

void TitleStartButton::Press() {
  if (!LevelManager::Instance) {
    // Returns before the button is disabled, so it can still be pressed again.
    engine::Console::Error("Title: there is no level flow to start the game");
    return;
  }
  // Disabled before the flow is called, so a second tap cannot start the game twice.
  if (button) button->SetInteractable(false);
  LevelManager::Instance->StartButton();
}

}  // namespace netkick::scenes
