#pragma once
// The game's sound effects, each rendered from scratch.
#include "tools/sounds/Sound.h"

namespace sounds {

Sound ButtonClick();  // a short soft pop for UI buttons
Sound EngineHum();    // a low diesel throb, a seamless 2 s loop
Sound DoorSlide();    // a pneumatic slide, then the clunk of the door stopping
Sound ParkedChime();  // two rising chime notes
Sound StarPickup();   // a quick bright arpeggio with sparkle
Sound HazardHit();    // a thud with a crunch of debris
Sound ShipHorn();     // a deep two-tone horn blast

}  // namespace sounds
