#pragma once
// One oscillator at the clips' sample rate: sine, square, saw, triangle, or white noise
// from a seeded generator (the same seed always gives the same noise). Square and saw are
// smoothed at their jumps so high notes do not alias harshly.
#include <cmath>
#include <cstdint>

namespace sounds {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

class Oscillator {
 public:
  explicit Oscillator(Wave wave, std::uint32_t seed = 1) : wave_(wave), noise_(seed ? seed : 1) {}

  // The next sample, -1..1, then the phase moves on by one sample at `frequency` Hz.
  float Next(double frequency);
  void SetPhase(double cycles) { phase_ = cycles - std::floor(cycles); }

 private:
  float Noise();
  Wave wave_;
  double phase_ = 0;  // 0..1 of a cycle
  std::uint32_t noise_;
};

}  // namespace sounds
