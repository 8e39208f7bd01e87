#pragma once
// Synthesised drum hits, one sound each, the same every time.
#include "tools/sounds/Sound.h"

namespace sounds {

Sound Kick();                     // a round low thump with a falling pitch
Sound Snare();                    // a noise snap over a short tone
Sound HiHat();                    // a short bright tick
Sound Shaker();                   // a soft brushed tick
Sound Crash();                    // a long bright wash of noise
Sound Timpani(double frequency);  // a tuned low boom

}  // namespace sounds
