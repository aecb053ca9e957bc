/*
 * Keeps an ordered list of cards it does not own, with an optional lookup by id beside it. The
 * list is read by index; GetByID reads the lookup, which is built on enabling or on first use.
 */
#include "game/cards/CardPoolSO.h"

#include "game/cards/CardParameters.h"

void CardPoolSO::SetCard(CardParameters* card) {
  _cardsList.clear();
  _cardsList.push_back(card);
}

void CardPoolSO::AddCard(CardParameters* card) { _cardsList.push_back(card); }
void CardPoolSO::ClearList() { _cardsList.clear(); }

CardParameters* CardPoolSO::GetCard() const { return GetCard(0); }

CardParameters* CardPoolSO::GetCard(int index) const { return HasIndex(index) ? _cardsList[index] : nullptr; }

bool CardPoolSO::HasIndex(int index) const { return index >= 0 && static_cast<size_t>(index) < _cardsList.size(); }

void CardPoolSO::OnEnable() { BuildLookup(); }

void CardPoolSO::BuildLookup() {
  // An empty lookup is tried again on each call, so a pool enabled before it had cards can still
  // build it at the next GetByID.
  if (!_populateDictionary || !_dictionary.empty()) return;
  for (CardParameters* card : _cardsList)
    if (card) _dictionary.emplace(card->CardID(), card);  // the first card of an id wins
}

CardParameters* CardPoolSO::GetByID(const std::string& id) {
  BuildLookup();
  auto it = _dictionary.find(id);
  return it == _dictionary.end() ? nullptr : it->second;
}
