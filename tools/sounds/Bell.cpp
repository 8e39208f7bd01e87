/*
 * Sums decaying sine partials into one note, then shapes the sum with a linear attack, the gain
 * and a closing fade.
 */
#include "tools/sounds/Bell.h"

#include <cmath>
#include <numbers>

namespace sounds {

Sound Bell::Play(double frequency, double) const {
  Sound note(Samples(length));
  for (const Partial& p : partials) {
    double f = frequency * p.ratio;
    if (f >= 0.45 * kRate) continue;  // above what the clip can hold
    for (std::size_t i = 0; i < note.size(); ++i) {
      double t = double(i) / kRate;
      note[i] += float(p.level * std::exp(-t / p.ring) * std::sin(2 * std::numbers::pi * f * t));
    }
  }
  std::size_t rise = Samples(attack);
  // The second bound covers an attack longer than the note; a rise of 0 skips the loop, so nothing
  // divides by zero.
  for (std::size_t i = 0; i < rise && i < note.size(); ++i) note[i] *= float(i) / float(rise);
  for (float& s : note.samples) s *= gain;
  FadeOut(note, length / 10);
  return note;
}

}  // namespace sounds
