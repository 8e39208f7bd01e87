#include "tools/sounds/Effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sounds/Bell.h"
#include "tools/sounds/Drums.h"
#include "tools/sounds/Filter.h"
#include "tools/sounds/Oscillator.h"
#include "tools/sounds/Patch.h"
#include "tools/sounds/Sequencer.h"

namespace sounds {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Runs `process` over a loop twice and keeps the second lap, so a filter's state at the
// seam is the one it had at the end: the filtered loop stays seamless.
template <typename Process>
void Circular(Sound& loop, Process process) {
  const std::vector<float> dry = loop.samples;
  for (float s : dry) process(s);
  for (std::size_t i = 0; i < dry.size(); ++i) loop[i] = process(dry[i]);
}

Bell Chime(double ringScale) {
  return Bell{{{1, 1.0f, 0.7 * ringScale},
               {2, 0.35f, 0.35 * ringScale},
               {3, 0.12f, 0.2 * ringScale},
               {4.16, 0.06f, 0.12 * ringScale}}};
}

}  // namespace

Sound ButtonClick() {
  Sound s(Samples(0.09));
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    phase += kTau * (520 + 700 * std::exp(-t / 0.008)) / kRate;  // a quick downward blip
    double level = std::min(1.0, t / 0.0015) * std::exp(-t / 0.016);
    s[i] = float(std::sin(phase) * level);
  }
  // A faint soft transient on the front, like a fingertip.
  Oscillator noise(Wave::Noise, 5);
  Filter filter(2500, 0.8);
  for (std::size_t i = 0; i < Samples(0.006); ++i) {
    double t = double(i) / kRate;
    s[i] += 0.25f * filter.Process(noise.Next(0)).band * float(std::min(1.0, t / 0.0005) * std::exp(-t / 0.0015));
  }
  FadeOut(s, 0.02);
  return s;
}

Sound EngineHum() {
  // Every part repeats a whole number of times in 2 s, so the loop has no seam.
  const double firing = 12;  // cylinder firings per second: the throb
  Sound s(Samples(2.0));
  Oscillator body(Wave::Saw), sub(Wave::Sine), knock(Wave::Noise, 19);
  Sound tone(s.size()), rattle(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    tone[i] = 0.7f * body.Next(48) + 0.3f * sub.Next(24);
    rattle[i] = knock.Next(0);
  }
  Filter toneFilter(320, 0.9), rattleFilter(900, 1.2);
  Circular(tone, [&](float x) { return toneFilter.LowPass(x); });
  Circular(rattle, [&](float x) { return rattleFilter.Process(x).band; });
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double beat = firing * t - std::floor(firing * t);
    // A smooth pulse per firing (wrapped so it is periodic), a stronger one every fourth.
    double d = std::min(beat, 1 - beat);
    double pulse = std::exp(-(d * d) / (2 * 0.09 * 0.09));
    double bar = 0.85 + 0.15 * std::cos(kTau * firing / 4 * t);
    s[i] = float((tone[i] * (0.55 + 0.45 * pulse) + 0.35 * rattle[i] * pulse) * bar);
  }
  return s;
}

Sound DoorSlide() {
  Sound s(Samples(0.95));
  const double slide = 0.55;
  Oscillator noise(Wave::Noise, 29), roller(Wave::Noise, 31);
  Filter hiss(1500, 0.9), rumble(220, 0.8);
  for (std::size_t i = 0; i < Samples(slide); ++i) {
    double t = double(i) / kRate;
    double x = t / slide;
    hiss.Set(1400 + 2200 * x, 0.9);  // the hiss brightens as the door runs
    double level = std::min(1.0, t / 0.04) * std::min(1.0, (slide - t) / 0.12);
    double wobble = 0.8 + 0.2 * std::sin(kTau * 28 * t);
    s[i] = float(level * (0.5 * hiss.Process(noise.Next(0)).band + 0.6 * wobble * rumble.LowPass(roller.Next(0))));
  }
  // The clunk as the door hits its stop.
  Patch knock{
      .wave = Wave::Sine, .wave2 = Wave::Sine, .mix2 = 0.4f, .ratio2 = 1.52, .envelope = {0.001, 0.05, 0.0, 0.04}};
  MixInto(s, knock.Play(420, 0.01), Samples(slide), 0.25f);
  Sound thud = Kick();
  MixInto(s, thud, Samples(slide), 0.9f);
  Oscillator dust(Wave::Noise, 33);
  Filter dull(700, 0.7);
  for (std::size_t i = 0; i < Samples(0.12); ++i) {
    double t = double(i) / kRate;
    s[Samples(slide) + i] += float(0.5 * dull.LowPass(dust.Next(0)) * std::exp(-t / 0.03));
  }
  FadeOut(s, 0.08);
  return s;
}

Sound ParkedChime() {
  Sound s(Samples(1.6));
  Bell chime = Chime(1.0);
  chime.length = 1.3;
  MixInto(s, chime.Play(Frequency(79), 0), 0);                    // G5
  MixInto(s, chime.Play(Frequency(84), 0), Samples(0.24), 0.9f);  // C6
  FadeOut(s, 0.1);
  return s;
}

Sound StarPickup() {
  Sound s(Samples(0.75));
  Bell sparkle = Chime(0.35);
  sparkle.length = 0.45;
  const int notes[] = {84, 88, 91, 96, 100};  // C6 E6 G6 C7 E7
  for (int k = 0; k < 5; ++k) MixInto(s, sparkle.Play(Frequency(notes[k]), 0), Samples(0.045 * k), 0.8f - 0.08f * k);
  // Glitter: high noise that flickers as it fades.
  Oscillator noise(Wave::Noise, 53);
  Filter air(7000, 0.7);
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double flicker = 0.5 + 0.5 * std::sin(kTau * 31 * t) * std::sin(kTau * 47 * t);
    s[i] += float(0.18 * air.Process(noise.Next(0)).high * flicker * std::min(1.0, t / 0.05) * std::exp(-t / 0.18));
  }
  FadeOut(s, 0.1);
  return s;
}

Sound HazardHit() {
  Sound s(Samples(0.8));
  Sound boom = Timpani(55);
  MixInto(s, boom, 0, 0.9f);
  Oscillator noise(Wave::Noise, 61), grit(Wave::Noise, 67);
  Filter body(1200, 0.7), crunch(2600, 1.5);
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double rise = std::min(1.0, t / 0.001);
    // Debris rattles: the crunch comes in uneven bursts.
    double bursts = 0.6 + 0.4 * std::sin(kTau * 23 * t + 3 * std::sin(kTau * 7 * t));
    s[i] += float(rise * (0.7 * body.LowPass(noise.Next(0)) * std::exp(-t / 0.12) +
                          0.5 * crunch.Process(grit.Next(0)).band * bursts * std::exp(-t / 0.07)));
  }
  FadeOut(s, 0.15);
  return s;
}

Sound ShipHorn() {
  Patch horn{.wave = Wave::Saw,
             .wave2 = Wave::Square,
             .mix2 = 0.45f,
             .ratio2 = 1.0,
             .detuneCents = 7,
             .envelope = {0.12, 0.2, 0.85, 0.35},
             .cutoff = 380,
             .cutoffTrack = 420,
             .resonance = 1.1,
             .vibratoHz = 4,
             .vibratoCents = 3,
             .vibratoDelay = 0.4,
             .glideFrom = 0.93,
             .glideSeconds = 0.18};
  Sound s(Samples(1.8));
  MixInto(s, horn.Play(92.5, 1.35), 0, 0.6f);         // F#2
  MixInto(s, horn.Play(92.5 * 1.5, 1.35), 0, 0.35f);  // and its fifth
  // Breath of the air through the horn.
  Oscillator air(Wave::Noise, 71);
  Filter breath(900, 0.6);
  Adsr shape{0.1, 0.3, 0.6, 0.3};
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    s[i] += float(0.08 * breath.LowPass(air.Next(0)) * shape.At(t, 1.35));
  }
  FadeOut(s, 0.05);
  return s;
}

}  // namespace sounds
