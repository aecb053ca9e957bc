/*
 * Turns a pack opening into card draws and their rewards. OpenBooster makes sure the weights
 * exist, then for each draw picks a card with Draw, applies it with Grant, and appends the card
 * and its coins side by side. The pool and _drawnCoins must keep the same length and order,
 * because they are matched by index; ClearResult empties both. FromReader checks weights, curve
 * and card references up front, so a malformed pack fails at load.
 */
#include "game/cards/BoosterPackSO.h"

#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/data/DataReader.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/cards/CardParameters.h"
#include "game/cards/CardPoolSO.h"
#include "game/cards/RandomPick.h"
#include "game/economy/CoinsManager.h"

void BoosterPackSO::CheckProbabilities() {
  if (!_probabilities.empty()) return;
  for (const PossibilityData& p : _possibilities) _probabilities.push_back(p.probability);
}

void BoosterPackSO::OpenBooster() {
  engine::PreferenceStore::Transaction saveTogether;  // every card and the coins owed, or none
  CheckProbabilities();
  for (int n = 0; n < _quantity; ++n) {
    CardParameters* card = Draw();
    // A failed draw adds neither a card nor a coin entry, which keeps the two lists aligned; the
    // remaining draws go on.
    if (!card) continue;
    int coins = Grant(*card);
    if (_pool) {
      _pool->AddCard(card);
      _drawnCoins.push_back(coins);
    }
  }
}

void BoosterPackSO::ClearResult() {
  if (_pool) _pool->ClearList();
  _drawnCoins.clear();
}

CardParameters* BoosterPackSO::Draw() {
  if (_possibilities.empty()) {
    engine::Console::Error(fmt::format("BoosterPackSO: \"{}\" has nothing to draw", _name));
    return nullptr;
  }
  size_t count = _possibilities.size();
  // The index goes straight into _possibilities, so either picker must return a value below count.
  size_t i = _useCurve ? CurveRandomIndex(&_probabilityCurve, count) : WeightedRandomIndex(_probabilities, count);
  const PossibilityData& p = _possibilities[i];
  if (!_usePool) return p.cardData;
  if (!p.cardPool || p.cardPool->size() == 0) {
    engine::Console::Error(fmt::format("BoosterPackSO: possibility {} of \"{}\" has no cards to draw from", i, _name));
    return nullptr;
  }
  return p.cardPool->CardsList()[RandomIndex(p.cardPool->size())];
}

int BoosterPackSO::Grant(CardParameters& card) {
  // A locked card takes progress whatever its level; coins replace progress only for an unlocked
  // card that is maxed or waiting for an upgrade.
  if (card.IsUnlocked() && (card.IsLevelMaxed() || card.HasUpgradePending())) {
    int value = card.GetValueInCoins();
    // Added in long long and capped: 2147483600 owed plus 100 would overflow an int, so INT_MAX is
    // stored. The returned value is still this draw's full worth.
    long long owed = static_cast<long long>(CoinsManager::pendingCoins()) + value;
    CoinsManager::SetPendingCoins(static_cast<int>(std::min<long long>(owed, INT_MAX)));
    card.SetCanShowCoins(true);
    engine::Console::Log(
        fmt::format("// Card \"{0}\" is Maxed or has an Upgrade Pending! Take {1} coins!", card.CardName(), value));
    return value;
  }
  card.IncreaseProgression();
  engine::Console::Log("// Card \"" + card.CardName() + "\" Gained!");
  return 0;
}

std::unique_ptr<BoosterPackSO> BoosterPackSO::FromReader(const engine::DataReader& r, const Lookups& lookups) {
  auto pack = std::make_unique<BoosterPackSO>();
  pack->ReadCommon(r);
  std::string poolId = r.String("resultPool");
  pack->_pool = lookups.pool(poolId);
  if (!pack->_pool) r.Fail("resultPool", "names no card pool \"" + poolId + "\"");
  pack->_useCurve = r.Bool("useCurve", false);
  pack->_usePool = r.Bool("usePool", false);

  for (const auto& p : r.Array("possibilities")) {
    PossibilityData d;
    d.probability = p.Float("probability", 0);
    if (d.probability < 0) p.Fail("probability", "must not be negative");
    if (pack->_usePool) {
      std::string id = p.String("cardPool");
      d.cardPool = lookups.pool(id);
      if (!d.cardPool) p.Fail("cardPool", "names no card pool \"" + id + "\"");
      if (d.cardPool->size() == 0) p.Fail("cardPool", "pool \"" + id + "\" holds no cards to draw");
    } else {
      std::string id = p.String("card");
      d.cardData = lookups.card(id);
      if (!d.cardData) p.Fail("card", "names no card \"" + id + "\"");
    }
    pack->_possibilities.push_back(d);
  }
  if (pack->_possibilities.empty()) r.Fail("possibilities", "must hold at least one possibility");
  const size_t count = pack->_possibilities.size();

  // An explicit list overrides the weights in the possibilities. Without one, _probabilities stays
  // empty here and CheckProbabilities copies the per-possibility values later.
  if (r.Has("probabilities")) {
    pack->_probabilities = r.Floats("probabilities");
    if (pack->_probabilities.size() != count)
      r.Fail("probabilities", fmt::format("has {} weights for {} possibilities", pack->_probabilities.size(), count));
    for (float w : pack->_probabilities)
      if (w < 0) r.Fail("probabilities", "weights must not be negative");
  }
  if (pack->_useCurve) {
    std::vector<engine::Curve::Key> keys;
    for (const auto& k : r.Array("probabilityCurve")) {
      keys.push_back({k.Float("time"), k.Float("value")});
      // Equal times are accepted; only a step back fails.
      if (keys.size() > 1 && keys.back().time < keys[keys.size() - 2].time)
        k.Fail("time", "keys must be in increasing time");
    }
    if (keys.size() < 2) r.Fail("probabilityCurve", "needs at least two keys");
    pack->_probabilityCurve = engine::Curve(keys);
    // With 4 possibilities, end values 0 and 4 pass, 0 and 5 fail, and 2 and 2.5 fail because the
    // last key must be at least 1 above the first.
    if (keys.front().value < 0 || keys.back().value > static_cast<float>(count) ||
        keys.front().value > keys.back().value - 1)
      r.Fail("probabilityCurve", fmt::format("must run from 0 to the number of possibilities ({})", count));
  }
  return pack;
}
