#pragma once
// The tour strip and the match picker, built into the menu as screens the hub opens.
namespace engine {
class RectTransform;
class UIView;
}  // namespace engine
class MenuHub;
class MenuManager;
class TournamentsConfig;

namespace netkick::scenes {

struct MenuStyle;

namespace menu {

struct TourScreens {
  engine::UIView* tours = nullptr;
  engine::UIView* matches = nullptr;
};
TourScreens BuildTourScreens(engine::RectTransform* root, const MenuStyle& style, MenuHub* hub, MenuManager* menu,
                             TournamentsConfig* career);

}  // namespace menu
}  // namespace netkick::scenes
