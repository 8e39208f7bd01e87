#pragma once
// An attack-decay-sustain-release envelope over one note. The key is held for `gate`
// seconds; the release then falls from wherever the envelope was, so a note shorter than
// its attack still ends smoothly.
namespace sounds {

struct Adsr {
  double attack = 0.01;  // seconds from silence to full
  double decay = 0.1;    // seconds from full down to the sustain level
  float sustain = 0.7;   // level while the key is held
  double release = 0.2;  // seconds from key-up to silence

  float At(double t, double gate) const;  // level 0..1 at t seconds after key-down
  double Length(double gate) const { return gate + release; }
};

}  // namespace sounds
