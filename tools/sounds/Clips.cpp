/*
 * Turns a fixed table of clip designs into finished WAV files. WriteClips walks the table in
 * order, and each entry goes through Render, which synthesises and levels it, before it is written
 * and, on request, measured.
 */
#include "tools/sounds/Clips.h"

#include <cstdio>
#include <ostream>

#include "tools/sounds/Effects.h"
#include "tools/sounds/Music.h"
#include "tools/sounds/Wav.h"

namespace sounds {

const std::vector<ClipDesign>& Clips() {
  static const std::vector<ClipDesign> clips = {
      {"BUTTON", false, 0.6f, ButtonClick},      {"EngineHum", true, 0.7f, EngineHum},
      {"Door", false, 0.75f, DoorSlide},         {"Parked", false, 0.75f, ParkedChime},
      {"StarPickup", false, 0.7f, StarPickup},   {"Hit", false, 0.85f, HazardHit},
      {"Horn", false, 0.8f, ShipHorn},           {"MenuMusic", true, 0.8f, MenuMusic},
      {"PlayMusic", true, 0.8f, PlayMusic},      {"LevelComplete", false, 0.85f, LevelComplete},
      {"LevelFailed", false, 0.8f, LevelFailed},
  };
  return clips;
}

Sound Render(const ClipDesign& clip) {
  Sound sound = clip.render();
  // A loop may start anywhere in its cycle, but rotating a one-shot would move its attack away
  // from the front.
  if (clip.loop) RotateToZeroCrossing(sound, Samples(0.01));
  Normalize(sound, clip.peak);
  return sound;
}

Levels Measure(const Sound& sound) {
  // An empty sound has no first or last sample to read.
  if (sound.size() == 0) return {0, 0, 0, 0, 0};
  return {sound.seconds(), Peak(sound), Rms(sound), sound[0], sound[sound.size() - 1]};
}

bool WriteClips(const std::filesystem::path& folder, std::string& error, std::ostream* report) {
  std::error_code ec;
  // This overload reports failure through ec instead of throwing, so the loop still runs and the
  // result of WriteWav decides success.
  std::filesystem::create_directories(folder, ec);
  for (const ClipDesign& clip : Clips()) {
    Sound sound = Render(clip);
    // Stops at the first failure; clips written earlier stay on disk.
    if (!WriteWav(folder / (std::string(clip.name) + ".wav"), sound, error)) return false;
    if (report) {
      Levels l = Measure(sound);
      char line[160];
      std::snprintf(line, sizeof line, "%-14s %6.2f s  peak %.3f  rms %.3f  ends %+.4f %+.4f%s\n", clip.name, l.seconds,
                    l.peak, l.rms, l.first, l.last, clip.loop ? "  (loop)" : "");
      *report << line;
    }
  }
  return true;
}

}  // namespace sounds
