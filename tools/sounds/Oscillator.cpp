#include "tools/sounds/Oscillator.h"

#include <cmath>
#include <numbers>

#include "tools/sounds/Sound.h"

namespace sounds {
namespace {

// The correction that rounds off a unit jump at phase 0 (polynomial band-limited step).
double Blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

}  // namespace

float Oscillator::Noise() {
  // xorshift32: small, fast and the same on every machine.
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  return float(double(noise_) / 2147483648.0 - 1.0);
}

float Oscillator::Next(double frequency) {
  double t = phase_, dt = std::fabs(frequency) / kRate;
  double v = 0;
  switch (wave_) {
    case Wave::Sine:
      v = std::sin(2 * std::numbers::pi * t);
      break;
    case Wave::Square: {
      double half = t + 0.5 - double(t + 0.5 >= 1);
      v = (t < 0.5 ? 1.0 : -1.0) + Blep(t, dt) - Blep(half, dt);
      break;
    }
    case Wave::Saw:
      v = 2 * t - 1 - Blep(t, dt);
      break;
    case Wave::Triangle: {
      double q = t + 0.25 - double(t + 0.25 >= 1);  // starts at 0 rising, like the sine
      v = 1 - 4 * std::fabs(q - 0.5);
      break;
    }
    case Wave::Noise:
      return Noise();
  }
  phase_ += dt;
  phase_ -= std::floor(phase_);
  return float(v);
}

}  // namespace sounds
