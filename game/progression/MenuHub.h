#pragma once
// The main menu as a hub: its entries open the tours, upgrades and options screens over the
// menu, or the shop, card and customisation scenes through the scene loader. Screens opened
// here stack; the back button of each screen and the phone's back key (Escape) close the top
// one and show the one beneath again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include "engine/ui/UIView.h"
#include "game/progression/MenuManager.h"
#include "game/progression/SceneLoader.h"

class MenuHub : public engine::Component {
 public:
  static inline MenuHub* instance = nullptr;

  engine::Ref<engine::UIView> toursView, upgradesView, optionsView;
  engine::Ref<SceneLoader> sceneLoader;
  engine::Ref<MenuManager> menu;  // shown again when the hub is back on top

  void OpenTours() { Open(toursView.Get()); }
  void OpenUpgrades() { Open(upgradesView.Get()); }
  void OpenOptions() { Open(optionsView.Get()); }
  void OpenShop();
  void OpenCards();
  void OpenCustomize();

  // Shows `view` over the screen on top (which hides), remembering the way back.
  void Open(engine::UIView* view);
  // Closes the screen on top; false when the hub itself is showing.
  bool Back();
  void Close() { Back(); }  // a back button
  engine::UIView* top() const;
  size_t depth() const { return stack_.size(); }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  // A sub-menu scene over the menu takes the back key itself.
  static bool SubMenuOpen();
  std::vector<engine::Ref<engine::UIView>> stack_;
};
