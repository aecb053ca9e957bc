#pragma once
// A bounded integer data asset with a change event (the coin balance's bounds among others).
#include <memory>
#include <string>

#include "engine/core/Delegate.h"

namespace engine {
class DataReader;
}

class IntegerSO {
 public:
  IntegerSO() = default;
  IntegerSO(int currentValue, int minValue, int maxValue);

  int CurrentValue() const { return _currentValue; }
  int MinValue() const { return _minValue; }
  int MaxValue() const { return _maxValue; }

  // Store, clamp into the bounds, then raise OnValueChange.
  void SetCurrentValue(int value);
  void IncreaseValue(int value);
  void DecreaseValue(int value);
  // The same clamp without the event.
  void ClampCurrentValue();
  int Clamp(long long value) const;

  bool IsHigherThan(int v) const { return _currentValue > v; }
  bool IsHigherOrEqualThan(int v) const { return _currentValue >= v; }
  bool IsLowerThan(int v) const { return _currentValue < v; }
  bool IsLowerOrEqualThan(int v) const { return _currentValue <= v; }

  engine::Event<> OnValueChange;

  // Fields "currentValue", "minValue" (default 0), "maxValue" (default 1000); throws
  // engine::DataError naming the file and field when malformed.
  static std::shared_ptr<IntegerSO> FromReader(const engine::DataReader& reader);
  static std::shared_ptr<IntegerSO> Load(const std::string& relativePath);

 private:
  void Store(long long value);
  int _currentValue = 0;
  int _minValue = 0;
  int _maxValue = 1000;
};
