/*
 * Each pop-up listens for refused purchases and enters itself in a list of live ones; on a refusal
 * it decides for itself whether a newer one takes precedence.
 */
#include "game/economy/CannotBuyUIPopUp.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/UIView.h"
#include "game/economy/CoinsManager.h"

namespace {
using Handler = engine::Delegate<void()>;
// Oldest first: the order the screens were built in, the one on top last.
std::vector<CannotBuyUIPopUp*>& LivePopUps() {
  static std::vector<CannotBuyUIPopUp*> live;
  return live;
}
}  // namespace

void CannotBuyUIPopUp::Awake() {
  if (panel) panel->SetActive(false);
  LivePopUps().push_back(this);
  CoinsManager::OnCannotBuy += Handler::Bind<&CannotBuyUIPopUp::Show>(this);
}

void CannotBuyUIPopUp::OnDestroy() {
  CoinsManager::OnCannotBuy -= Handler::Bind<&CannotBuyUIPopUp::Show>(this);
  // Has to leave the list, as Show calls CanShow on the pointers in it.
  std::erase(LivePopUps(), this);
}

bool CannotBuyUIPopUp::CanShow() const {
  // A screen that is still Showing counts as up; without a screen only the hierarchy decides.
  if (screen && screen->state() != engine::ViewState::Visible && screen->state() != engine::ViewState::Showing) return false;
  return Object().activeInHierarchy();
}

void CannotBuyUIPopUp::Show() {
  if (!CanShow()) return;
  const auto& live = LivePopUps();
  auto self = std::find(live.begin(), live.end(), this);
  // Only entries built later are asked. With versus before shop and both able to show, versus
  // gives way and shop opens; with shop hidden, versus opens.
  if (self != live.end() && std::any_of(self + 1, live.end(), [](const CannotBuyUIPopUp* p) { return p->CanShow(); })) return;
  if (panel) panel->SetActive(true);
}

void CannotBuyUIPopUp::Close() {
  if (panel) panel->SetActive(false);
}

bool CannotBuyUIPopUp::shown() const { return panel && panel->activeSelf(); }
