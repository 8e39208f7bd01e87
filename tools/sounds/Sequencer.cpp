/*
 * Turns scale degrees on a beat grid into audio. Phrase and Chord build note lists, Add renders
 * each note through an instrument, and MixInto sums the results into one buffer whose length is
 * fixed at construction.
 */
#include "tools/sounds/Sequencer.h"

#include <cmath>

namespace sounds {

int Scale::Midi(int degree) const {
  int size = int(steps.size());
  // Rounds down for negatives too, so the index stays within 0..size-1: with seven steps, degree
  // -1 gives octave -1 and index 6. The scale needs at least one step, since size is the divisor.
  int octave = degree >= 0 ? degree / size : -((-degree + size - 1) / size);
  return root + 12 * octave + steps[std::size_t(degree - octave * size)];
}

double Frequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12); }

std::vector<Note> Phrase(double beat, std::initializer_list<std::pair<int, double>> steps, float velocity) {
  std::vector<Note> notes;
  for (auto [degree, beats] : steps) {
    if (degree != kRest) notes.push_back({beat, beats, degree, velocity});
    // A rest moves the beat on as well, which leaves the gap without storing a note.
    beat += beats;
  }
  return notes;
}

std::vector<Note> Chord(double beat, double beats, std::initializer_list<int> degrees, float velocity) {
  std::vector<Note> notes;
  for (int degree : degrees) notes.push_back({beat, beats, degree, velocity});
  return notes;
}

Sequencer::Sequencer(double bpm, double beats, double tailSeconds, bool loop)
    : bpm_(bpm), beats_(beats), tail_(tailSeconds), loop_(loop) {
  sound_ = Sound(SampleAt(beats) + Samples(tailSeconds));
}

std::size_t Sequencer::SampleAt(double beat) const { return Samples(beat * 60 / bpm_); }

void Sequencer::Add(const Instrument& instrument, const Scale& scale, const std::vector<Note>& notes, float gain,
                    double gate) {
  for (const Note& n : notes) {
    if (n.degree == kRest) continue;
    Sound note = instrument(Frequency(scale.Midi(n.degree)), n.beats * gate * SecondsPerBeat());
    MixInto(sound_, note, SampleAt(n.beat), gain * n.velocity, loop_);
  }
}

void Sequencer::Hit(const Sound& sound, double beat, float gain) {
  MixInto(sound_, sound, SampleAt(beat), gain, loop_);
}

}  // namespace sounds
