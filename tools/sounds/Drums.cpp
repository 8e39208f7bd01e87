#include "tools/sounds/Drums.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sounds/Filter.h"
#include "tools/sounds/Oscillator.h"

namespace sounds {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

// A sine whose pitch falls from `high` to `low` (time constant `drop`) under an exponential decay.
Sound Thump(double seconds, double high, double low, double drop, double ring) {
  Sound s(Samples(seconds));
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    phase += kTau * (low + (high - low) * std::exp(-t / drop)) / kRate;
    double rise = std::min(1.0, t / 0.002);
    s[i] = float(std::sin(phase) * std::exp(-t / ring) * rise);
  }
  FadeOut(s, seconds / 8);
  return s;
}

// Filtered noise under an exponential decay; `high` picks the high-pass output, else band-pass.
Sound Hiss(double seconds, double cutoff, double q, double ring, bool high, unsigned seed) {
  Sound s(Samples(seconds));
  Oscillator noise(Wave::Noise, seed);
  Filter filter(cutoff, q);
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    Filter::Output o = filter.Process(noise.Next(0));
    double rise = std::min(1.0, t / 0.001);
    s[i] = float((high ? o.high : o.band) * std::exp(-t / ring) * rise);
  }
  FadeOut(s, seconds / 8);
  return s;
}

}  // namespace

Sound Kick() { return Thump(0.35, 160, 48, 0.035, 0.12); }

Sound Snare() {
  Sound s = Hiss(0.25, 1800, 0.6, 0.06, false, 11);
  MixInto(s, Thump(0.12, 230, 180, 0.02, 0.035), 0, 0.6f);
  return s;
}

Sound HiHat() { return Hiss(0.08, 7000, 0.7, 0.018, true, 23); }

Sound Shaker() {
  Sound s = Hiss(0.09, 5500, 0.8, 0.03, true, 37);
  // A soft front instead of a click.
  std::size_t rise = Samples(0.012);
  for (std::size_t i = 0; i < rise; ++i) s[i] *= float(i) / float(rise);
  return s;
}

Sound Crash() {
  Sound s = Hiss(1.6, 4500, 0.5, 0.45, true, 41);
  MixInto(s, Hiss(1.6, 2500, 0.9, 0.3, false, 43), 0, 0.6f);
  return s;
}

Sound Timpani(double frequency) {
  Sound s = Thump(1.2, frequency * 1.15, frequency, 0.05, 0.35);
  MixInto(s, Hiss(0.2, 600, 0.7, 0.03, false, 47), 0, 0.3f);
  return s;
}

}  // namespace sounds
