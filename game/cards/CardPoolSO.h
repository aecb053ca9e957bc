#pragma once
// A list of cards: the whole collection, a tier to draw from, the result of an opening, or the
// card picked in the card screens (a one-card channel between screens).
#include <string>
#include <unordered_map>
#include <vector>

class CardParameters;

class CardPoolSO {
 public:
  explicit CardPoolSO(std::string id = {}, bool populateDictionary = false)
      : _id(std::move(id)), _populateDictionary(populateDictionary) {}

  const std::string& id() const { return _id; }
  const std::vector<CardParameters*>& CardsList() const { return _cardsList; }
  size_t size() const { return _cardsList.size(); }

  void SetCard(CardParameters* card);  // the list becomes exactly that card
  void AddCard(CardParameters* card);
  void ClearList();
  // Null when the pool is empty or the index is outside it.
  CardParameters* GetCard() const;
  CardParameters* GetCard(int index) const;
  bool HasIndex(int index) const;
  // The card with that id; null when the pool does not hold it, or when it keeps no lookup
  // (only pools set to populate their dictionary do).
  CardParameters* GetByID(const std::string& id);

  // When the asset is enabled: builds the lookup by id.
  void OnEnable();

 private:
  void BuildLookup();
  std::string _id;
  bool _populateDictionary = false;
  std::vector<CardParameters*> _cardsList;
  std::unordered_map<std::string, CardParameters*> _dictionary;
};
