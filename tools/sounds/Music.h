#pragma once
// The game's music: two seamless loops and two short stings.
#include "tools/sounds/Sound.h"

namespace sounds {

Sound MenuMusic();      // calm, F major, I-vi-IV-V, 105 bpm, 8 bars
Sound PlayMusic();      // bright, G major, I-V-vi-IV, 126 bpm, 8 bars, with drums
Sound LevelComplete();  // a rising brass fanfare ending on a held chord
Sound LevelFailed();    // a slow falling line ending in A minor

}  // namespace sounds
