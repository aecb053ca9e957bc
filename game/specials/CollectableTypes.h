#pragma once
// The kinds of rally pick-up: special energy for the meter, or coins.
#include <cstdint>

enum class CollectableTypes : int32_t { special = 0, coins = 1 };
