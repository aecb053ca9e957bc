#pragma once
// What both booster kinds share: a price in coins, whether opening it is free, and a quantity
// (cards drawn by a pack, packs opened by a box).
#include <string>

namespace engine {
class DataReader;
}

class BoosterAbstractSO {
 public:
  explicit BoosterAbstractSO(std::string id = {}, std::string name = {}, int price = 300, int quantity = 1)
      : _id(std::move(id)), _name(std::move(name)), _price(price), _quantity(quantity) {}
  virtual ~BoosterAbstractSO() = default;

  const std::string& id() const { return _id; }
  const std::string& name() const { return _name; }
  int Price() const { return _price; }
  bool IsFree() const { return _isFree; }
  void SetIsFree(bool value) { _isFree = value; }
  int Quantity() const { return _quantity; }

  virtual void OpenBooster() = 0;

 protected:
  // Reads "id", "name", "price" (default 300), "isFree", "quantity" (default 1).
  void ReadCommon(const engine::DataReader& reader);

  std::string _id;
  std::string _name;
  int _price = 300;
  bool _isFree = false;
  int _quantity = 1;
};
