#pragma once
// A booster pack: draws its quantity of cards from its possibilities, each chosen by weight or
// by the designer's curve. A drawn card gains progress; one that can take no more is paid in
// coins owed to the user (pending coins, paid when revealed or at the next start).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/cards/BoosterAbstractSO.h"
#include "engine/render/Curve.h"

class CardParameters;
class CardPoolSO;

class BoosterPackSO : public BoosterAbstractSO {
 public:
  using BoosterAbstractSO::BoosterAbstractSO;
  struct PossibilityData {
    CardParameters* cardData = nullptr;
    CardPoolSO* cardPool = nullptr;
    float probability = 0;
  };

  CardPoolSO* _pool = nullptr;  // result pool: every drawn card is appended
  bool _useCurve = false;
  bool _usePool = false;
  engine::Curve _probabilityCurve;  // a single key (the default): no curve
  std::vector<PossibilityData> _possibilities;
  std::vector<float> _probabilities;  // weights, one per possibility

  void OnEnable() { CheckProbabilities(); }
  void OpenBooster() override;
  // The coins each card appended to the result pool is worth, in the pool's order (0 for a
  // card that gained progress). A card drawn twice is two entries: the draw, not the card,
  // owes the coins.
  const std::vector<int>& DrawnCoins() const { return _drawnCoins; }
  // Empties the result pool and the coins of its draws.
  void ClearResult();

  struct Lookups {
    std::function<CardParameters*(const std::string&)> card;
    std::function<CardPoolSO*(const std::string&)> pool;
  };
  // Throws engine::DataError naming the file and field when malformed.
  static std::unique_ptr<BoosterPackSO> FromReader(const engine::DataReader& reader, const Lookups& lookups);

 private:
  // An empty weight list is rebuilt from the possibilities; a filled one is left as it is.
  void CheckProbabilities();
  CardParameters* Draw();
  // The coins the draw owes (0 when the card gained progress).
  int Grant(CardParameters& card);
  std::vector<int> _drawnCoins;
};
