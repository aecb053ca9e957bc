/*
 * Keeps a stack of the views opened over the main menu, the visible one last. Open hides the top
 * view before pushing the new one; Back pops the top and shows the one beneath, or refreshes the
 * menu when none is left. The shop, card and customise entries bypass the stack and go through the
 * scene loader.
 */
#include "game/progression/MenuHub.h"

#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/UIView.h"
#include "game/progression/LevelManager.h"
#include "game/progression/SceneLoader.h"

void MenuHub::Awake() { instance = this; }

void MenuHub::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void MenuHub::Open(engine::UIView* view) {
  if (!view) {
    engine::Console::Warning("MenuHub: that screen is not in this menu");
    return;
  }
  // Asking again for the view on top changes nothing, so a double press does not stack it twice.
  if (top() == view) return;
  if (engine::UIView* below = top()) below->Hide();
  view->Object().SetActive(true);
  view->Show();
  stack_.emplace_back(view);
}

engine::UIView* MenuHub::top() const {
  // Entries whose reference has become null are skipped, so the result may lie below the end of
  // the vector.
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
    if (*it) return it->Get();
  return nullptr;
}

bool MenuHub::Back() {
  while (!stack_.empty() && !stack_.back()) stack_.pop_back();
  if (stack_.empty()) return false;
  stack_.back()->Hide();
  stack_.pop_back();
  if (engine::UIView* below = top()) {
    below->Object().SetActive(true);
    below->Show();
  } else if (menu) {
    menu->Refresh();  // the language may have changed in the options
  }
  return true;
}

namespace {
SceneLoader* Loader(const engine::Ref<SceneLoader>& loader) {
  if (!loader) engine::Console::Warning("MenuHub: no scene loader on the menu");
  return loader.Get();
}
}  // namespace

void MenuHub::OpenShop() {
  if (SceneLoader* l = Loader(sceneLoader)) l->LoadShopScene();
}
void MenuHub::OpenCards() {
  if (SceneLoader* l = Loader(sceneLoader)) l->LoadCardDex();
}
void MenuHub::OpenCustomize() {
  if (SceneLoader* l = Loader(sceneLoader)) l->LoadCustomizeScene();
}

bool MenuHub::SubMenuOpen() {
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  for (const char* name : {LevelManager::SHOP_SCENE, LevelManager::CARD_DEX_SCENE, LevelManager::CUSTOMIZE_SCENE})
    if (scenes.GetSceneByName(name)) return true;
  return false;
}

void MenuHub::Update() {
  // While a sub-menu scene is loaded the key is left to it; otherwise one press could also close a
  // view underneath.
  if (engine::Input::backKeyDown() && !SubMenuOpen()) Back();
}
