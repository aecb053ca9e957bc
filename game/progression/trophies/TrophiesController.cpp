/*
 * Counts trophy wins and answers look-ups. Awake fills the list, registers it for the static
 * functions and loads the counts; a win raised through onTrophyWon then reaches OnWonTrophy, which
 * adds one and saves. The registered list shares its Trophy objects with the controller, so
 * look-ups see new counts at once.
 */
#include "game/progression/trophies/TrophiesController.h"

#include "engine/core/Console.h"
#include "game/progression/CareerLink.h"
#include "game/progression/trophies/TrophyCatalog.h"

namespace {
// What the static functions answer from: shared with the controller that registered it, and
// kept after that controller is gone.
TrophiesController::TrophyList& Registered() {
  static TrophiesController::TrophyList list;
  return list;
}
}  // namespace

void TrophiesController::Awake() {
  if (trophies.empty()) trophies = TrophyCatalog::All();
  instance = this;
  onTrophyWon.Insert(Events<Trophy*>::Action::Bind<&TrophiesController::OnWonTrophy>(this), this, 0);
  // Copies the shared pointers, not the trophies, and must follow the catalog fallback above, or
  // look-ups would find an empty list.
  Registered() = trophies;
  getTrophies = engine::Delegate<const TrophyList&()>::FromFunction(&TrophiesController::GetTrophies);
  getTrophy = engine::Delegate<Trophy*(int)>::FromFunction(&TrophiesController::GetTrophy);
  getCurrentTrophy = engine::Delegate<Trophy*()>::FromFunction(&TrophiesController::GetCurrentTrophy);
  LoadData();
}

void TrophiesController::OnDestroy() {
  // A newer controller may have taken over already, and its registration must stay.
  if (instance == this) instance = nullptr;
}

const TrophiesController::TrophyList& TrophiesController::GetTrophies() { return Registered(); }

Trophy* TrophiesController::GetTrophy(int id) {
  for (const auto& t : Registered())
    if (t && t->id == id) return t.get();
  return nullptr;
}

Trophy* TrophiesController::GetCurrentTrophy() {
  int id = CareerLink::CurrentTrophyId();
  // A negative id means there is no current trophy.
  return id < 0 ? nullptr : GetTrophy(id);
}

void TrophiesController::OnWonTrophy(Trophy* trophy) {
  if (instance != this) return;
  if (!trophy) {
    engine::Console::Warning("[TrophiesController] a trophy win came with no trophy; nothing is counted");
    return;
  }
  trophy->quantityWon += 1;
  SaveData();
}

void TrophiesController::LoadData() {
  for (const auto& t : trophies)
    if (t) t->LoadQuantity();
}

void TrophiesController::SaveData() const {
  for (const auto& t : trophies)
    if (t) t->SaveQuantity();
}
