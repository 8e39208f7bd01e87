#pragma once
// A tiny sequencer: notes are scale degrees on a beat grid, played by any instrument and
// mixed into one piece. A loop wraps every tail that rings past its end round to the start,
// so the piece repeats without a seam; a one-shot gets room at the end for its tails.
#include <functional>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

#include "tools/sounds/Sound.h"

namespace sounds {

// Degree 0 is the root; 7 steps make an octave up (for seven-note scales), negatives go down.
struct Scale {
  int root;                // MIDI note number of degree 0
  std::vector<int> steps;  // semitones above the root of each degree in one octave

  static Scale Major(int root) { return {root, {0, 2, 4, 5, 7, 9, 11}}; }
  static Scale HarmonicMinor(int root) { return {root, {0, 2, 3, 5, 7, 8, 11}}; }
  int Midi(int degree) const;
};

double Frequency(double midi);  // equal temperament, A4 (MIDI 69) = 440 Hz

constexpr int kRest = std::numeric_limits<int>::min();

struct Note {
  double beat;   // start
  double beats;  // how long the key is held, before the gate fraction
  int degree;    // kRest for a silence
  float velocity = 1;
};

// Notes one after another from `beat`: {degree, beats} pairs, kRest for a silence.
std::vector<Note> Phrase(double beat, std::initializer_list<std::pair<int, double>> steps, float velocity = 1);
// Degrees sounding together.
std::vector<Note> Chord(double beat, double beats, std::initializer_list<int> degrees, float velocity = 1);

// Plays a note: frequency in Hz and seconds the key is held, to the whole sound.
using Instrument = std::function<Sound(double frequency, double gate)>;

class Sequencer {
 public:
  static Sequencer Loop(double bpm, double beats) { return Sequencer(bpm, beats, 0, true); }
  static Sequencer OneShot(double bpm, double beats, double tailSeconds) {
    return Sequencer(bpm, beats, tailSeconds, false);
  }

  // The key is held for `gate` of each note's length, leaving air between notes.
  void Add(const Instrument& instrument, const Scale& scale, const std::vector<Note>& notes, float gain,
           double gate = 0.9);
  // A ready-made sound (a drum) started at `beat`.
  void Hit(const Sound& sound, double beat, float gain);
  // Another piece's sound from sample 0, e.g. a part rendered separately to get an echo.
  void Mix(const Sound& part, float gain = 1) { MixInto(sound_, part, 0, gain, loop_); }

  std::size_t SampleAt(double beat) const;
  double SecondsPerBeat() const { return 60 / bpm_; }
  // A sequencer as long as this one for a separate part.
  Sequencer Part() const { return Sequencer(bpm_, beats_, tail_, loop_); }
  Sound& sound() { return sound_; }

 private:
  Sequencer(double bpm, double beats, double tailSeconds, bool loop);
  double bpm_, beats_, tail_;
  bool loop_;
  Sound sound_;
};

}  // namespace sounds
