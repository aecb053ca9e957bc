#include "game/economy/CannotBuyUIPopUp.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIView.h"
#include "game/economy/CoinsManager.h"

namespace {
using Handler = engine::Delegate<void()>;
}

void CannotBuyUIPopUp::Awake() {
  if (panel) panel->SetActive(false);
  CoinsManager::OnCannotBuy += Handler::Bind<&CannotBuyUIPopUp::Show>(this);
}

void CannotBuyUIPopUp::OnDestroy() { CoinsManager::OnCannotBuy -= Handler::Bind<&CannotBuyUIPopUp::Show>(this); }

void CannotBuyUIPopUp::Show() {
  if (screen && screen->state() != engine::ViewState::Visible && screen->state() != engine::ViewState::Showing) return;
  if (!Object().activeInHierarchy()) return;
  if (panel) panel->SetActive(true);
}

void CannotBuyUIPopUp::Close() {
  if (panel) panel->SetActive(false);
}

bool CannotBuyUIPopUp::shown() const { return panel && panel->activeSelf(); }
