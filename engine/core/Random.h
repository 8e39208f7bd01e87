#pragma once
// The game's one source of chance. Headless runs seed it with a fixed number so a run can
// be replayed exactly; a window seeds it from the clock unless --seed is given.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  // A whole number in [minInclusive, maxExclusive), each equally likely.
  static int Range(int minInclusive, int maxExclusive);
  // A number in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // [0, 1]
};

}  // namespace engine
