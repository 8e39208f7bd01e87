/*
 * Runs a two-pole filter one sample at a time: Set turns cutoff and q into coefficients, which
 * Process uses to advance two integrator states.
 */
#include "tools/sounds/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sounds/Sound.h"

namespace sounds {

void Filter::Set(double cutoff, double q) {
  // The upper limit stays short of half the sample rate, where the tangent below would blow up.
  cutoff = std::clamp(cutoff, 10.0, 0.45 * kRate);
  double g = std::tan(std::numbers::pi * cutoff / kRate);
  k_ = 1 / std::max(q, 0.05);
  a1_ = 1 / (1 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

Filter::Output Filter::Process(float x) {
  // Trapezoidal integrators: stable at any cutoff.
  double v3 = x - s2_;
  double v1 = a1_ * s1_ + a2_ * v3;
  double v2 = s2_ + a2_ * s1_ + a3_ * v3;
  s1_ = 2 * v1 - s1_;
  s2_ = 2 * v2 - s2_;
  return {float(v2), float(v1), float(x - k_ * v1 - v2)};
}

}  // namespace sounds
