#pragma once
// A subtractive synth voice: one or two oscillators, an envelope, a low-pass filter whose
// cutoff can open with the envelope, vibrato and a pitch glide into the note.
#include <cstdint>

#include "tools/sounds/Envelope.h"
#include "tools/sounds/Oscillator.h"
#include "tools/sounds/Sound.h"

namespace sounds {

struct Patch {
  Wave wave = Wave::Sine;
  Wave wave2 = Wave::Sine;  // the second oscillator, heard at `mix2`
  float mix2 = 0;
  double ratio2 = 1;       // its pitch as a multiple of the note's
  double detuneCents = 0;  // and its detune, for a fuller sound
  Adsr envelope;
  double cutoff = 0;       // low-pass in Hz; 0 leaves the sound unfiltered
  double cutoffTrack = 0;  // Hz the cutoff opens by at full envelope
  double resonance = 0.707;
  double vibratoHz = 0, vibratoCents = 0, vibratoDelay = 0;
  double glideFrom = 1;     // the note starts at frequency × glideFrom...
  double glideSeconds = 0;  // ...and slides to its pitch over this long
  float gain = 1;
  std::uint32_t seed = 1;  // for noise oscillators

  // The whole note, release included: the key is held `gate` seconds.
  Sound Play(double frequency, double gate) const;
};

}  // namespace sounds
