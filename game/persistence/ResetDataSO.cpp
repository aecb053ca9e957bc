/*
 * Puts cards, characters and boosters back to their starting state, lets a delegate do the same
 * for the career, then wipes the preference store. Null entries are skipped and left out of the
 * returned counts.
 */
#include "game/persistence/ResetDataSO.h"

#include "engine/core/Console.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/cards/BoosterAbstractSO.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CardPoolSO.h"
#include "game/cards/CharacterDataSO.h"

ResetDataSO::Report ResetDataSO::ResetAll() {
  Report report;
  if (_cards) {
    for (CardParameters* card : _cards->CardsList()) {
      if (!card) continue;
      card->ResetValues();
      card->SetPersistence(true);
      ++report.cards;
    }
  }
  for (CharacterDataSO* character : _characters) {
    if (!character) continue;
    character->ResetValues();
    character->SetPersistence(true);
    ++report.characters;
  }
  for (BoosterAbstractSO* booster : _boosters) {
    if (!booster) continue;
    booster->SetIsFree(false);
    ++report.boosters;
  }
  // With no delegate set, the career's in-memory state stays as it is, though its saved keys still
  // go.
  if (resetTournaments) resetTournaments();
  // Last, so that what the resets above saved (the characters' default slots) goes too.
  report.keysErased = engine::PreferenceStore::Keys().size();
  // The keys were counted just above because none would be left to count after this call.
  engine::PreferenceStore::DeleteAll();
  engine::PreferenceStore::Save();
  engine::Console::Log("// All Datas Cleared");
  return report;
}
