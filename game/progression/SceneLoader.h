#pragma once
// The menu's buttons that open and close the sub-menus, each through the level flow with the
// loading events on. Moving between the shop and the customisation screen keeps the menu open
// underneath and closes the screen left behind quietly.
#include "engine/core/Component.h"

class SceneLoader : public engine::Component {
 public:
  void LoadCustomizeScene();
  void UnloadCustomizeScene();
  void LoadShopScene();
  void UnloadShopScene();
  void LoadCardDex();
  void UnloadCardDexScene();
  void LoadShopFromCustomize();
  void LoadCustomizeFromShop();
  bool WantsUpdate() const override { return false; }
};
