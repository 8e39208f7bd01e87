#pragma once
// The catalogue of the game's clips: how each is made, and the finishing every clip gets
// (loops start on a zero crossing, every clip is brought to its peak level).
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/sounds/Sound.h"

namespace sounds {

struct ClipDesign {
  const char* name;  // the resource name: <name>.wav
  bool loop;
  float peak;  // level it is normalised to, of full scale
  Sound (*render)();
};

const std::vector<ClipDesign>& Clips();

// Renders a clip and finishes it, ready to write.
Sound Render(const ClipDesign& clip);

struct Levels {
  double seconds;
  float peak, rms;
  float first, last;  // the samples at either end
};
Levels Measure(const Sound& sound);

// Writes every clip as <folder>/<name>.wav and, if `report` is given, a line of levels per
// clip. False, with the reason in `error`, when a file cannot be written.
bool WriteClips(const std::filesystem::path& folder, std::string& error, std::ostream* report = nullptr);

}  // namespace sounds
