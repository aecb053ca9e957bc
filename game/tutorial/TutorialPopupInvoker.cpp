/*
 * Announces a popup's id once after a delay, and shows the popup whose listener has the same id.
 * The invoker loads its completed flag before starting the routine, which ends at once if the flag
 * is set. The two sides meet only through the static OnInitTutorial event, so a listener must have
 * subscribed before the delay runs out.
 */
#include "game/tutorial/TutorialPopupInvoker.h"

#include "engine/ui/Button.h"
#include "engine/ui/UIView.h"
#include "game/persistence/PersistenceManager.h"

namespace Tarnel {
namespace {
using D0 = engine::Delegate<void()>;
using DId = Tarnel::Utilities::GeneralUtilities::ActionString;
}  // namespace

void TutorialPopupInvoker::Start() {
  if (_canPersistData) {
    _persistentData = PersistenceManager::LoadData(_persistentData, KeyOf(_tutorialID));
    _isCompleted = _persistentData.isCompleted;
  }
  StartRoutine(Invoke());
}

// Marked as seen as it is announced: a screen left before the announcement shows it next time.
engine::Routine TutorialPopupInvoker::Invoke() {
  if (_isCompleted) co_return;
  co_await engine::Wait::Seconds(_timeToInvoke);
  _isCompleted = true;
  SaveData();
  if (OnInitTutorial.HasSubscribers()) OnInitTutorial.Invoke(_tutorialID);
}

void TutorialPopupInvoker::SaveData() {
  // Without persistence the flag lives only in this component, so a new one starts from its own
  // initial value.
  if (!_canPersistData) return;
  _persistentData.isCompleted = _isCompleted;
  PersistenceManager::SaveData(_persistentData, KeyOf(_tutorialID));
}

void TutorialPopupListener::Start() {
  if (engine::Button* b = _closeButton.Get()) b->onClick += D0::Bind<&TutorialPopupListener::Close>(this);
  TutorialPopupInvoker::OnInitTutorial += DId::Bind<&TutorialPopupListener::OnInitTutorial>(this);
  subscribed_ = true;
}

void TutorialPopupListener::OnDestroy() {
  if (engine::Button* b = _closeButton.Get()) b->onClick -= D0::Bind<&TutorialPopupListener::Close>(this);
  // The event is static and outlives this listener, so a binding left behind would call a
  // destroyed object.
  if (subscribed_) TutorialPopupInvoker::OnInitTutorial -= DId::Bind<&TutorialPopupListener::OnInitTutorial>(this);
}

void TutorialPopupListener::OnInitTutorial(const std::string& id) {
  // Every listener hears every announcement, so each one filters by its own id.
  if (id != _tutorialID) return;
  if (engine::UIView* v = _popUpView.Get()) v->Show();
}

void TutorialPopupListener::Close() {
  if (engine::UIView* v = _popUpView.Get()) v->Hide();
}

}  // namespace Tarnel
