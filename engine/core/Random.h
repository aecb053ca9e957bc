#pragma once
// The one seedable generator behind every draw of the game, so a seed reproduces a run.
// Its distributions are our own, so draws are identical on every platform.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  static uint64_t Seed();
  // Integer from a to b, both ends included, each value equally likely (a > b is swapped).
  static int Range(int a, int b);
  // Float uniform over [a, b].
  static float Range(float a, float b);
  static float value();  // [0, 1]
  static uint64_t NextBits();
  static std::mt19937_64& Generator();
};

}  // namespace engine
