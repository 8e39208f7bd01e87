#include "tools/sounds/Music.h"

#include <vector>

#include "tools/sounds/Bell.h"
#include "tools/sounds/Drums.h"
#include "tools/sounds/Patch.h"
#include "tools/sounds/Sequencer.h"

namespace sounds {
namespace {

Instrument Play(const Patch& patch) {
  return [patch](double f, double gate) { return patch.Play(f, gate); };
}
Instrument Play(const Bell& bell) {
  return [bell](double f, double gate) { return bell.Play(f, gate); };
}

// Joins note lists into one.
std::vector<Note> Join(std::initializer_list<std::vector<Note>> parts) {
  std::vector<Note> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A chord per bar, four beats each, from beat 0.
struct Bar {
  std::vector<int> chord;  // voicing, in degrees of the chord scale
  int bass;                // root, in degrees of the bass scale
};

const Patch kWarmPad{.wave = Wave::Saw,
                     .wave2 = Wave::Saw,
                     .mix2 = 0.5f,
                     .detuneCents = 9,
                     .envelope = {0.35, 0.6, 0.75, 0.6},
                     .cutoff = 700,
                     .cutoffTrack = 500};
const Patch kSoftPluck{.wave = Wave::Triangle, .envelope = {0.004, 0.3, 0.0, 0.12}, .cutoff = 2600};
const Patch kRoundBass{
    .wave = Wave::Triangle, .wave2 = Wave::Sine, .mix2 = 0.5f, .envelope = {0.01, 0.4, 0.6, 0.12}, .cutoff = 500};
const Bell kKeys{{{1, 1.0f, 0.9}, {2, 0.3f, 0.45}, {3, 0.1f, 0.25}, {4, 0.04f, 0.15}}, 0.003, 2.2};

const Patch kStab{.wave = Wave::Square,
                  .wave2 = Wave::Saw,
                  .mix2 = 0.5f,
                  .detuneCents = 6,
                  .envelope = {0.004, 0.15, 0.25, 0.08},
                  .cutoff = 1100,
                  .cutoffTrack = 1800};
const Patch kPumpBass{
    .wave = Wave::Saw, .envelope = {0.005, 0.12, 0.5, 0.05}, .cutoff = 380, .cutoffTrack = 800, .resonance = 1.0};
const Patch kLead{.wave = Wave::Square,
                  .wave2 = Wave::Square,
                  .mix2 = 0.2f,
                  .ratio2 = 2,
                  .envelope = {0.01, 0.2, 0.6, 0.12},
                  .cutoff = 1500,
                  .cutoffTrack = 1500,
                  .vibratoHz = 5.5,
                  .vibratoCents = 12,
                  .vibratoDelay = 0.15};

const Patch kBrass{.wave = Wave::Saw,
                   .wave2 = Wave::Saw,
                   .mix2 = 0.5f,
                   .detuneCents = 10,
                   .envelope = {0.03, 0.25, 0.7, 0.3},
                   .cutoff = 450,
                   .cutoffTrack = 2600,
                   .vibratoHz = 5,
                   .vibratoCents = 8,
                   .vibratoDelay = 0.3};
const Patch kReed{.wave = Wave::Triangle,
                  .wave2 = Wave::Square,
                  .mix2 = 0.25f,
                  .envelope = {0.05, 0.2, 0.7, 0.45},
                  .cutoff = 1100,
                  .vibratoHz = 4.5,
                  .vibratoCents = 14,
                  .vibratoDelay = 0.25};
const Patch kSoftPad{.wave = Wave::Triangle,
                     .wave2 = Wave::Saw,
                     .mix2 = 0.3f,
                     .detuneCents = 7,
                     .envelope = {0.15, 0.5, 0.7, 0.7},
                     .cutoff = 800};

}  // namespace

Sound MenuMusic() {
  Sequencer song = Sequencer::Loop(105, 32);  // 12600 samples a beat: the loop is exact
  const Scale low = Scale::Major(53), bass = Scale::Major(41), high = Scale::Major(65);  // F3, F2, F4
  // F, Dm, Bb, C twice, voiced close so the chords move smoothly.
  const std::vector<Bar> bars = {{{0, 2, 4}, 0}, {{0, 2, 5}, -2}, {{0, 3, 5}, -4}, {{-1, 1, 4}, -3},
                                 {{0, 2, 4}, 0}, {{0, 2, 5}, -2}, {{0, 3, 5}, -4}, {{-1, 1, 4}, -3}};
  for (std::size_t b = 0; b < bars.size(); ++b) {
    double at = 4.0 * double(b);
    const auto& c = bars[b].chord;
    int r = bars[b].bass;
    song.Add(Play(kWarmPad), low, Chord(at, 4, {c[0], c[1], c[2]}), 0.16f);
    // Broken chord in eighths, an octave up.
    song.Add(Play(kSoftPluck), low,
             Phrase(at, {{c[0] + 7, 0.5},
                         {c[1] + 7, 0.5},
                         {c[2] + 7, 0.5},
                         {c[0] + 14, 0.5},
                         {c[2] + 7, 0.5},
                         {c[1] + 7, 0.5},
                         {c[0] + 7, 0.5},
                         {c[1] + 7, 0.5}}),
             0.16f);
    song.Add(Play(kRoundBass), bass, Phrase(at, {{r, 2}, {r + 4, 1}, {r + 7, 1}}), 0.55f);
    for (int e = 0; e < 8; ++e) song.Hit(Shaker(), at + 0.5 * e, e % 2 ? 0.05f : 0.03f);
  }
  Sequencer tune = song.Part();
  tune.Add(Play(kKeys), high,
           Join({Phrase(0, {{4, 1}, {7, 1}, {9, 1.5}, {8, 0.5}}),         // C F A G
                 Phrase(4, {{7, 1}, {5, 1}, {4, 2}}),                     // F D C
                 Phrase(8, {{3, 1}, {5, 1}, {7, 1}, {9, 1}}),             // Bb D F A
                 Phrase(12, {{8, 1.5}, {7, 0.5}, {6, 1}, {4, 1}}),        // G F E C
                 Phrase(16, {{4, 1}, {7, 1}, {9, 1}, {11, 1}}),           // C F A C
                 Phrase(20, {{12, 1.5}, {11, 0.5}, {9, 2}}),              // D C A
                 Phrase(24, {{10, 1}, {9, 1}, {7, 1}, {5, 1}}),           // Bb A F D
                 Phrase(28, {{8, 1}, {6, 1}, {4, 1.5}, {kRest, 0.5}})}),  // G E C
           0.4f);
  Echo(tune.sound(), 0.75 * song.SecondsPerBeat(), 0.3f, 0.3f, true);
  song.Mix(tune.sound());
  return song.sound();
}

Sound PlayMusic() {
  Sequencer song = Sequencer::Loop(126, 32);                    // 10500 samples a beat
  const Scale mid = Scale::Major(55), bass = Scale::Major(43);  // G3, G2
  // G, D, Em, C twice.
  const std::vector<Bar> bars = {{{0, 2, 4}, 0}, {{1, 4, 6}, -3}, {{0, 2, 5}, -2}, {{0, 3, 5}, -4},
                                 {{0, 2, 4}, 0}, {{1, 4, 6}, -3}, {{0, 2, 5}, -2}, {{0, 3, 5}, -4}};
  const Sound kick = Kick(), snare = Snare(), hat = HiHat();
  for (std::size_t b = 0; b < bars.size(); ++b) {
    double at = 4.0 * double(b);
    const auto& c = bars[b].chord;
    int r = bars[b].bass;
    for (int k = 0; k < 4; ++k) song.Add(Play(kStab), mid, Chord(at + k + 0.5, 0.35, {c[0], c[1], c[2]}), 0.11f);
    song.Add(Play(kPumpBass), bass,
             Phrase(at, {{r, 0.5}, {r, 0.5}, {r + 7, 0.5}, {r, 0.5}, {r, 0.5}, {r, 0.5}, {r + 7, 0.5}, {r + 4, 0.5}}),
             0.3f, 0.8);
    for (int k = 0; k < 4; ++k) {
      song.Hit(kick, at + k, 0.55f);
      song.Hit(hat, at + k + 0.5, 0.18f);
      if (k % 2) song.Hit(snare, at + k, 0.3f);
    }
    if (b % 4 == 3) song.Hit(kick, at + 3.5, 0.35f);  // a push into the next phrase
  }
  Sequencer tune = song.Part();
  tune.Add(Play(kLead), mid,
           Join({Phrase(0, {{11, 1}, {9, 0.5}, {11, 0.5}, {12, 1}, {11, 1}}),  // D B D E D
                 Phrase(4, {{11, 1.5}, {10, 0.5}, {8, 1}, {6, 1}}),            // D C A F#
                 Phrase(8, {{9, 1}, {11, 0.5}, {12, 0.5}, {14, 1}, {12, 1}}),  // B D E G E
                 Phrase(12, {{12, 1.5}, {11, 0.5}, {10, 1}, {9, 1}}),          // E D C B
                 Phrase(16, {{7, 0.5}, {9, 0.5}, {11, 1}, {14, 1}, {11, 1}}),  // G B D G D
                 Phrase(20, {{13, 1}, {11, 1}, {8, 1.5}, {11, 0.5}}),          // F# D A D
                 Phrase(24, {{12, 1}, {11, 1}, {9, 1}, {12, 1}}),              // E D B E
                 Phrase(28, {{10, 1}, {12, 1}, {11, 1.5}, {kRest, 0.5}})}),    // C E D
           0.22f, 0.85);
  Echo(tune.sound(), 0.75 * song.SecondsPerBeat(), 0.25f, 0.25f, true);
  song.Mix(tune.sound());
  return song.sound();
}

Sound LevelComplete() {
  Sequencer fanfare = Sequencer::OneShot(132, 6, 1.2);
  const Scale c = Scale::Major(60), bass = Scale::Major(48);  // C4, C3
  const double third = 1.0 / 3;
  // G C E pickup, G, E G, then a held top C over the tonic chord.
  fanfare.Add(
      Play(kBrass), c,
      Join({Phrase(0, {{4, third}, {7, third}, {9, third}, {11, 1}, {9, 0.5}, {11, 0.5}}), Phrase(3, {{14, 3}})}),
      0.32f, 0.92);
  fanfare.Add(
      Play(kBrass), c,
      Join({Chord(1, 1, {0, 2, 4}), Chord(2, 0.5, {0, 3, 5}), Chord(2.5, 0.5, {-1, 1, 4}), Chord(3, 3, {0, 2, 4, 7})}),
      0.16f, 0.95);
  fanfare.Add(Play(kRoundBass), bass, Phrase(1, {{0, 1}, {-4, 0.5}, {-3, 0.5}, {-7, 3}}), 0.5f, 0.95);
  fanfare.Hit(Timpani(65.4), 3, 0.5f);
  fanfare.Hit(Crash(), 3, 0.12f);
  Bell glint{{{1, 1.0f, 0.25}, {2, 0.3f, 0.12}, {3, 0.1f, 0.08}}, 0.002, 0.6};
  fanfare.Add(Play(glint), c, Phrase(3.5, {{14, 0.25}, {16, 0.25}, {18, 0.25}, {21, 0.25}}), 0.12f);
  Sound s = fanfare.sound();
  FadeOut(s, 0.2);
  return s;
}

Sound LevelFailed() {
  Sequencer cadence = Sequencer::OneShot(92, 7, 1.0);
  const Scale a = Scale::HarmonicMinor(57), bass = Scale::HarmonicMinor(45);  // A3, A2
  // E D C B falling to A, over Am, Dm, E, Am.
  cadence.Add(Play(kReed), a, Phrase(0, {{4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 3}}), 0.4f, 0.95);
  cadence.Add(Play(kSoftPad), a,
              Join({Chord(0, 2, {0, 2, 4}), Chord(2, 1, {0, 3, 5}), Chord(3, 1, {-1, 1, 4}), Chord(4, 3, {-3, 0, 2})}),
              0.14f, 0.97);
  cadence.Add(Play(kRoundBass), bass, Phrase(0, {{0, 2}, {3, 1}, {-3, 1}, {0, 3}}), 0.45f, 0.95);
  Sound s = cadence.sound();
  FadeOut(s, 0.3);
  return s;
}

}  // namespace sounds
