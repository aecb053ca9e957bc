/*
 * Refreshes a row of trophy views from the controller's trophy list when the row is enabled during
 * a current match, and again on each onTrophyWon, whichever trophy was won. Views and trophies are
 * paired by id.
 */
#include "game/progression/trophies/TrophiesVersusView.h"

#include "engine/core/SceneObject.h"
#include "game/progression/CareerLink.h"
#include "game/progression/trophies/TrophiesController.h"
#include "game/progression/trophies/TrophyView.h"

void TrophiesVersusView::Awake() {
  TrophiesController::onTrophyWon.Insert(Events<Trophy*>::Action::Bind<&TrophiesVersusView::OnTrophyWon>(this), this, 0);
}

void TrophiesVersusView::OnEnable() {
  if (!CareerLink::HasCurrentMatch()) return;
  if (holder) holder->SetActive(true);
  UpdateTrophies();
}

void TrophiesVersusView::OnTrophyWon(Trophy*) { UpdateTrophies(); }

void TrophiesVersusView::UpdateTrophies() {
  // getTrophies can be unset, and the views then keep what they last showed.
  if (!TrophiesController::getTrophies) return;
  const auto& trophies = TrophiesController::getTrophies();
  for (const auto& ref : trophiesView) {
    TrophyView* view = ref.Get();
    if (!view) continue;
    // A view whose id matches no trophy is left as it was.
    for (const auto& t : trophies)
      if (t && t->id == view->id) view->Setup(t.get(), false);
  }
}

TrophyView* TrophiesVersusView::ViewFor(int trophyId) const {
  for (const auto& ref : trophiesView)
    if (ref && ref->id == trophyId) return ref.Get();
  return nullptr;
}
