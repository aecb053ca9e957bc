/*
 * Turns the menu buttons into scene requests on the LevelManager instance. Opening a sub-menu adds
 * its scene, while closing one loads the menu scene in Single mode instead of unloading the
 * sub-menu by name. Without an instance a warning is logged and the press has no other effect.
 */
#include "game/progression/SceneLoader.h"

#include "engine/core/Console.h"
#include "game/progression/LevelManager.h"

namespace {

using Mode = engine::LoadSceneMode;

LevelManager* Flow() {
  if (!LevelManager::Instance) engine::Console::Warning("SceneLoader: no level flow to load the menu scene");
  return LevelManager::Instance;
}

void Load(const char* name, Mode mode) {
  if (LevelManager* flow = Flow()) flow->LoadScene(name, mode, true);
}

// The flow is fetched once for both requests, so a missing one gives a single warning and neither
// half runs alone.
void Swap(const char* open, const char* close) {
  if (LevelManager* flow = Flow()) {
    flow->LoadScene(open, Mode::Additive, true);
    flow->UnloadScene(close, false);
  }
}

}  // namespace

void SceneLoader::LoadCustomizeScene() { Load(LevelManager::CUSTOMIZE_SCENE, Mode::Additive); }
void SceneLoader::UnloadCustomizeScene() { Load(LevelManager::MENU_SCENE, Mode::Single); }
void SceneLoader::LoadShopScene() { Load(LevelManager::SHOP_SCENE, Mode::Additive); }
void SceneLoader::UnloadShopScene() { Load(LevelManager::MENU_SCENE, Mode::Single); }
void SceneLoader::LoadCardDex() { Load(LevelManager::CARD_DEX_SCENE, Mode::Additive); }
void SceneLoader::UnloadCardDexScene() { Load(LevelManager::MENU_SCENE, Mode::Single); }
void SceneLoader::LoadShopFromCustomize() { Swap(LevelManager::SHOP_SCENE, LevelManager::CUSTOMIZE_SCENE); }
void SceneLoader::LoadCustomizeFromShop() { Swap(LevelManager::CUSTOMIZE_SCENE, LevelManager::SHOP_SCENE); }
