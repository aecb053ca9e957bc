/*
 * Assembles a hidden pop-up inside a screen: a dimming view with a panel, a title, a body and a
 * close button. A listener and an invoker on the holder carry the same id, which ties them
 * together; the listener also holds the view and the close button. Nothing is opened or closed
 * here, that is left to those two components.
 */
#include "scenes/menu/OneTimePopup.h"

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/tutorial/TutorialPopupInvoker.h"
#include "scenes/menu/MenuStyle.h"
#include "scenes/menu/MenuUi.h"

using namespace engine;

namespace netkick::scenes::menu {

void BuildOneTimePopup(RectTransform* screen, const MenuStyle& style, const std::string& id) {
  // The holder stays active with the screen, so the listener is subscribed before the invoker
  // fires; only the view inside it hides.
  RectTransform* holder = ui::Fill("Popup_" + id, screen);
  RectTransform* view = ui::Fill("PopupView", holder);
  auto* popUp = view->Object().AddComponent<UIView>();
  // Starts hidden and is deactivated when hidden, so the dimming layer does not lie over the
  // screen before the pop-up opens.
  popUp->startHidden = true;
  popUp->deactivateWhenHidden = true;
  popUp->showAnimation.scale = true;
  ui::Paint(view, Color(0, 0, 0, 0.55f));
  RectTransform* panel = ui::Box("Panel", view, Vector2(0.5f, 0.5f), Vector2(0, 60), Vector2(900, 720));
  ui::Paint(panel, style.menu.cardEdge, 56);
  ui::Paint(ui::Fill("Face", panel, 10), style.menu.card, 48);
  ui::WriteKey(ui::Box("Title", panel, Vector2(0.5f, 1), Vector2(0, -110), Vector2(820, 110)), "popup_" + id + "_title",
               {70, style.menu.accent, TextAnchor::MiddleCenter, true, false});
  ui::WriteKey(ui::Box("Body", panel, Vector2(0.5f, 0.5f), Vector2(0, 20), Vector2(780, 300)), "popup_" + id + "_body",
               {46, style.menu.text, TextAnchor::MiddleCenter, false, false});
  Button* close = ui::ChunkyButton("PopupClose_" + id, panel, Vector2(0.5f, 0), Vector2(0, 130), Vector2(460, 160), "common_ok",
                                   style.play);
  auto* listener = holder->Object().AddComponent<Tarnel::TutorialPopupListener>();
  listener->_tutorialID = id;
  listener->_popUpView = popUp;
  listener->_closeButton = close;
  // Added after the listener's fields are filled, so its id, view and button are in place before
  // anything can be invoked.
  auto* invoker = holder->Object().AddComponent<Tarnel::TutorialPopupInvoker>();
  invoker->_tutorialID = id;
  invoker->_timeToInvoke = 0.4f;  // once the screen has slid in
}

}  // namespace netkick::scenes::menu
