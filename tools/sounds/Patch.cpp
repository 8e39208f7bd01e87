/*
 * Renders one note by passing one or two oscillators through an optional low-pass filter, with
 * pitch and envelope worked out afresh for each sample.
 */
#include "tools/sounds/Patch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sounds/Filter.h"

namespace sounds {

Sound Patch::Play(double frequency, double gate) const {
  Sound note(Samples(envelope.Length(gate)));
  Oscillator first(wave, seed), second(wave2, seed * 7919u + 1);
  Filter filter(cutoff, resonance);
  const double detune = std::pow(2.0, detuneCents / 1200);
  for (std::size_t i = 0; i < note.size(); ++i) {
    double t = double(i) / kRate;
    double f = frequency;
    // With glideFrom 0.93 and glideSeconds 0.18, the pitch factor is 0.93 at t = 0, about 0.964 at
    // 0.09 and 1 from 0.18 on.
    if (glideSeconds > 0 && t < glideSeconds) f *= std::pow(glideFrom, 1 - t / glideSeconds);
    if (vibratoCents > 0 && t > vibratoDelay) {
      double depth = std::min(1.0, (t - vibratoDelay) / 0.3);  // vibrato eases in
      f *= std::pow(2.0, depth * vibratoCents / 1200 * std::sin(2 * std::numbers::pi * vibratoHz * (t - vibratoDelay)));
    }
    float level = envelope.At(t, gate);
    float x = first.Next(f) * (1 - mix2);
    if (mix2 > 0) x += second.Next(f * ratio2 * detune) * mix2;
    if (cutoff > 0) {
      // A cutoff of 380 with a cutoffTrack of 420 reaches 800 Hz at full level.
      if (cutoffTrack != 0) filter.Set(cutoff + cutoffTrack * level, resonance);
      x = filter.LowPass(x);
    }
    note[i] = x * level * gain;
  }
  return note;
}

}  // namespace sounds
