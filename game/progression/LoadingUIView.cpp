/*
 * Runs the loading curtain in answer to hub events and opens the lose-shop view after a delay.
 * Awake hooks the object into GlobalManager and OnDestroy undoes those hooks. The show and hide
 * handlers both write one bool parameter to the curtain's animators, and closed_ remembers which
 * of the two ran last.
 */
#include "game/progression/LoadingUIView.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/UIView.h"
#include "game/framework/utilities/GenericCoroutines.h"
#include "game/match/GlobalManager.h"

namespace {
using Action = engine::Delegate<void()>;
}

void LoadingUIView::Awake() {
  if (instance && instance != this) {
    // Set before the destroy because OnDestroy reads it: a duplicate has hooked nothing up, so it
    // must skip the unhooking.
    duplicate_ = true;
    engine::Destroy(&Object());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(&Object());
  GlobalManager::OnScreenTransition += Action::Bind<&LoadingUIView::ShowLoadingView>(this);
  GlobalManager::OnCompleteLoadingScene += Action::Bind<&LoadingUIView::HideLoadingView>(this);
  GlobalManager::showLoseShopView = engine::Delegate<void(float)>::Bind<&LoadingUIView::OpenUILoseAfter>(this);
  if (GlobalManager::instance) GlobalManager::instance->loadingUIView = this;
}

void LoadingUIView::OnDestroy() {
  if (duplicate_) return;
  GlobalManager::OnScreenTransition -= Action::Bind<&LoadingUIView::ShowLoadingView>(this);
  GlobalManager::OnCompleteLoadingScene -= Action::Bind<&LoadingUIView::HideLoadingView>(this);
  // This slot holds one delegate, not a list, so it is emptied only while it still points at this
  // object; a binding made by another owner stays.
  if (GlobalManager::showLoseShopView == engine::Delegate<void(float)>::Bind<&LoadingUIView::OpenUILoseAfter>(this))
    GlobalManager::showLoseShopView = {};
  if (GlobalManager::instance && GlobalManager::instance->loadingUIView == this) GlobalManager::instance->loadingUIView = nullptr;
  if (instance == this) instance = nullptr;
}

std::array<engine::Animator*, 5> LoadingUIView::Animators() const {
  return {_redStripe.Get(), _yellowStripe.Get(), _centralLogo.Get(), _background.Get(), _rede.Get()};
}

void LoadingUIView::SetExit(bool exit) {
  // A slot may be unset and an animator may lack the parameter; such an entry is passed over and
  // the rest still get the value.
  for (engine::Animator* a : Animators())
    if (a && a->HasParameter(Exit)) a->SetBool(Exit, exit);
}

void LoadingUIView::ShowLoadingView() {
  closed_ = true;
  if (_loadingView) _loadingView->Show(true);
  SetExit(false);
}

void LoadingUIView::HideLoadingView() {
  closed_ = false;
  SetExit(true);
  if (_loadingView) _loadingView->Hide();
}

void LoadingUIView::OpenUILoseAfter(float seconds) {
  Tarnel::Utilities::GenericCoroutines::DoAfterTime(seconds, Action::Bind<&LoadingUIView::ShowLoseShop>(this), this);
}

void LoadingUIView::ShowLoseShop() {
  if (_loseShopView) _loseShopView->Show();
}
