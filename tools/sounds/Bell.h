#pragma once
// An additive bell, chime or mallet voice: sine partials, each with its own level and
// ring time, struck rather than held (the gate only sets how soon it is damped).
#include <vector>

#include "tools/sounds/Sound.h"

namespace sounds {

struct Bell {
  struct Partial {
    double ratio;  // of the note's frequency
    float level;
    double ring;  // seconds for this partial to fall to about a third
  };
  std::vector<Partial> partials;
  double attack = 0.002;
  double length = 1.5;  // seconds rendered; the last tenth fades out
  float gain = 1;

  Sound Play(double frequency, double gate) const;
};

}  // namespace sounds
