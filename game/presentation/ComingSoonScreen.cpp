/*
 * Closes the screen on the back key, by one of two routes: over the menu through SceneLoader,
 * otherwise through LevelManager, after which the versus screen is told to resume.
 */
#include "game/presentation/ComingSoonScreen.h"

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/presentation/VersusScreen.h"
#include "game/progression/LevelManager.h"
#include "game/progression/SceneLoader.h"

void ComingSoonScreen::Update() {
  if (engine::Input::backKeyDown()) Back();
}

void ComingSoonScreen::Back() {
  if (leaving_) return;
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  // Over a match (the versus screen's customise button) only this scene closes.
  if (!scenes.GetSceneByName(LevelManager::MENU_SCENE)) {
    if (!LevelManager::Instance) {
      engine::Console::Warning("ComingSoonScreen: no level flow to close " + sceneName);
      return;
    }
    // Set only once the close can go ahead, so a press refused above can be tried again, while
    // later presses cannot unload twice.
    leaving_ = true;
    LevelManager::Instance->UnloadScene(sceneName, false);
    if (VersusScreen::instance) VersusScreen::instance->ReturnFromCustomization();
    return;
  }
  leaving_ = true;
  // Any name other than the shop's or the card dex's is unloaded as the customise scene.
  SceneLoader loader;
  if (sceneName == LevelManager::SHOP_SCENE)
    loader.UnloadShopScene();
  else if (sceneName == LevelManager::CARD_DEX_SCENE)
    loader.UnloadCardDexScene();
  else
    loader.UnloadCustomizeScene();
}
