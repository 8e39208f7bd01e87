#include "tools/sounds/Envelope.h"

#include <algorithm>

namespace sounds {
namespace {

// Held level before key-up. Decay eases out (fast at first), which sounds more natural.
float Held(const Adsr& e, double t) {
  if (t < 0) return 0;
  if (t < e.attack) return float(t / e.attack);
  double x = e.decay > 0 ? std::min(1.0, (t - e.attack) / e.decay) : 1.0;
  return e.sustain + (1 - e.sustain) * float((1 - x) * (1 - x));
}

}  // namespace

float Adsr::At(double t, double gate) const {
  if (t < gate) return Held(*this, t);
  if (release <= 0) return 0;
  double x = (t - gate) / release;
  if (x >= 1) return 0;
  return Held(*this, gate) * float((1 - x) * (1 - x));
}

}  // namespace sounds
