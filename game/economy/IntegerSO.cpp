/*
 * Keeps an integer within a minimum and a maximum and tells listeners when it is stored. The
 * public setters meet in Store, which clamps and then raises the event, even if the value came out
 * the same. Loading clamps without the event.
 */
#include "game/economy/IntegerSO.h"

#include "engine/data/DataReader.h"

IntegerSO::IntegerSO(int currentValue, int minValue, int maxValue)
    : _currentValue(currentValue), _minValue(minValue), _maxValue(maxValue) {}

int IntegerSO::Clamp(long long value) const {
  if (value > _maxValue) return _maxValue;
  if (value < _minValue) return _minValue;
  return static_cast<int>(value);
}

void IntegerSO::Store(long long value) {
  _currentValue = Clamp(value);
  OnValueChange.Invoke();
}

void IntegerSO::SetCurrentValue(int value) { Store(value); }
// Widened before adding, so a sum past the int range reaches Clamp intact; 990 + 20 under a
// maximum of 1000 stores 1000.
void IntegerSO::IncreaseValue(int value) { Store(static_cast<long long>(_currentValue) + value); }
void IntegerSO::DecreaseValue(int value) { Store(static_cast<long long>(_currentValue) - value); }
void IntegerSO::ClampCurrentValue() { _currentValue = Clamp(_currentValue); }

std::shared_ptr<IntegerSO> IntegerSO::FromReader(const engine::DataReader& r) {
  auto so = std::make_shared<IntegerSO>(r.Int("currentValue", 0), r.Int("minValue", 0), r.Int("maxValue", 1000));
  // Checked before clamping, since no value can satisfy crossed bounds.
  if (so->_minValue > so->_maxValue) r.Fail("maxValue", "must not be below minValue");
  so->ClampCurrentValue();
  return so;
}

std::shared_ptr<IntegerSO> IntegerSO::Load(const std::string& relativePath) {
  return FromReader(engine::DataReader::Load(relativePath));
}
