/*
 * Draws numbers from one shared Mersenne Twister, so a draw by one method shifts what the others
 * return next; Seed() gives the seed last set, not the generator's progress.
 */
#include "engine/core/Random.h"

#include <utility>

namespace engine {
namespace {
uint64_t g_seed = 0x5eed;
std::mt19937_64& Gen() {
  static std::mt19937_64 gen(g_seed);
  return gen;
}
}  // namespace

void Random::InitState(uint64_t seed) {
  g_seed = seed;
  Gen().seed(seed);
}
uint64_t Random::Seed() { return g_seed; }
uint64_t Random::NextBits() { return Gen()(); }
std::mt19937_64& Random::Generator() { return Gen(); }

int Random::Range(int a, int b) {
  if (a > b) std::swap(a, b);
  // Widened first: INT_MIN to INT_MAX gives a span of 2^32, which int can't hold.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a)) + 1;
  // Rejection sampling keeps every value equally likely.
  uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  uint64_t r;
  // For 1 to 6 the limit is UINT64_MAX - 3, a multiple of 6, so r % 6 favours no value.
  do {
    r = Gen()();
  } while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(r % span));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly.
  uint64_t r = Gen()() >> 40;
  return static_cast<float>(static_cast<double>(r) / 16777215.0);
}

float Random::Range(float a, float b) { return a + (b - a) * value(); }

}  // namespace engine
