/*
 * Samples float curves and colour gradients by time. Both constructors pass their keys through
 * Sorted, and Locate depends on the result: at least one key, finite times, ascending order.
 */
#include "engine/render/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

template <class K>
std::vector<K> Sorted(std::vector<K> keys, K fallback) {
  // A NaN time would break the ordering that the sort requires.
  keys.erase(std::remove_if(keys.begin(), keys.end(), [](const K& k) { return !std::isfinite(k.time); }), keys.end());
  if (keys.empty()) keys.push_back(fallback);
  std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
  return keys;
}

// Index of the key at or before t and the blend towards the next one.
template <class K>
std::pair<size_t, float> Locate(const std::vector<K>& keys, float t) {
  // Written as a negation so that a NaN t also lands on the first key.
  if (!(t > keys.front().time)) return {0, 0.0f};
  if (t >= keys.back().time) return {keys.size() - 1, 0.0f};
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  // For keys at 0, 1 and 3, t = 2 gives index 1 and (2 - 1) / 2 = 0.5.
  float span = keys[i + 1].time - keys[i].time;
  return {i, span > 0 ? (t - keys[i].time) / span : 0.0f};
}

}  // namespace

Curve::Curve(std::vector<Key> keys) : keys_(Sorted(std::move(keys), Key{0.0f, 1.0f})) {}

float Curve::Evaluate(float t) const {
  auto [i, f] = Locate(keys_, t);
  // On the last key the blend is 0, and returning here avoids reading past the end.
  if (f == 0.0f) return keys_[i].value;
  return LerpUnclamped(keys_[i].value, keys_[i + 1].value, f);
}

Gradient::Gradient(std::vector<Key> keys) : keys_(Sorted(std::move(keys), Key{0.0f, Color()})) {}

Color Gradient::Evaluate(float t) const {
  auto [i, f] = Locate(keys_, t);
  if (f == 0.0f) return keys_[i].color;
  return Color::Lerp(keys_[i].color, keys_[i + 1].color, f);
}

}  // namespace engine
