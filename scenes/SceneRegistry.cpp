/*
 * Ties each scene name to the function that builds it, and gives some of those names a numeric
 * place as well. The build order holds names only, so each of them also needs a Register call with
 * exactly the same spelling. Registering runs no builder here; it hands over the function for the
 * manager to call.
 */
#include "scenes/SceneRegistry.h"

#include "engine/core/SceneManager.h"
#include "scenes/characters/CharacterGalleryScene.h"
#include "scenes/characters/RallyTestScene.h"
#include "scenes/loader/LoaderScene.h"
#include "scenes/loader/SplashScene.h"
#include "scenes/match/CourtTestScene.h"
#include "scenes/match/MatchScene.h"
#include "scenes/menu/MenuGalleryScene.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/menu/SubMenuScenes.h"
#include "scenes/minigame/PongMinigameScene.h"
#include "scenes/presentation_test/PresentationTestScene.h"
#include "scenes/showcase/ShowcaseScene.h"

namespace netkick::scenes {
void RegisterAllScenes() {
  // The boot scene first, then the title it opens (the splash's starting scene, index 1).
  engine::SceneManager::SetBuildOrder({kBootScene, "Loader", "Menu", "Menu_Customize", "Menu_Shop", "Menu_CardDex"});
  // Index comes from the build order, not from the order of these calls: Menu_Customize is
  // registered after Menu_Shop, yet it has index 3 and the shop 4. Scenes left out of that order,
  // such as Showcase, have just their name.
  engine::SceneManager::Register(kBootScene, BuildSplashScene);
  engine::SceneManager::Register("Loader", BuildLoaderScene);
  engine::SceneManager::Register("Menu", BuildMenuScene);
  engine::SceneManager::Register("Menu_Shop", BuildShopScene);
  engine::SceneManager::Register("Menu_CardDex", BuildCardDexScene);
  engine::SceneManager::Register("Menu_Customize", BuildCustomizeScene);
  engine::SceneManager::Register("Showcase", BuildShowcaseScene);
  engine::SceneManager::Register("CourtTest", BuildCourtTestScene);
  RegisterMatchScenes();
  engine::SceneManager::Register("PongMinigame", BuildPongMinigameScene);
  engine::SceneManager::Register("CharacterGallery", BuildCharacterGalleryScene);
  engine::SceneManager::Register("RallyTest", BuildRallyTestScene);
  engine::SceneManager::Register("PresentationTest", BuildPresentationTestScene);
  engine::SceneManager::Register("MenuGallery", BuildMenuGalleryScene);
}
}  // namespace netkick::scenes
