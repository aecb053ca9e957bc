#pragma once
// A booster box: opens its pack as many times as the box's quantity.
#include <functional>
#include <memory>
#include <string>

#include "game/cards/BoosterAbstractSO.h"

class BoosterPackSO;

class BoosterBoxSO : public BoosterAbstractSO {
 public:
  using BoosterAbstractSO::BoosterAbstractSO;
  BoosterPackSO* _packData = nullptr;

  void OpenBooster() override;

  static std::unique_ptr<BoosterBoxSO> FromReader(const engine::DataReader& reader,
                                                  const std::function<BoosterPackSO*(const std::string&)>& pack);
};
