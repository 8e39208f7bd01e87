#pragma once
// A mono sound at the clips' one sample rate, and the buffer work done on it: mixing
// (optionally wrapping round, for loops), levels, normalising, echo and seam placement.
#include <cstddef>
#include <vector>

namespace sounds {

constexpr int kRate = 22050;  // samples per second of every clip

// Samples in `seconds`, rounded to the nearest.
std::size_t Samples(double seconds);

struct Sound {
  std::vector<float> samples;

  Sound() = default;
  explicit Sound(std::size_t length) : samples(length, 0.0f) {}
  std::size_t size() const { return samples.size(); }
  double seconds() const { return double(samples.size()) / kRate; }
  float& operator[](std::size_t i) { return samples[i]; }
  float operator[](std::size_t i) const { return samples[i]; }
};

// Adds `source` × gain into `target` from sample `at`. A loop wraps what runs past the end
// round to the start; otherwise it is cut off.
void MixInto(Sound& target, const Sound& source, std::size_t at, float gain = 1, bool wrap = false);

float Peak(const Sound& sound);
float Rms(const Sound& sound);
void Normalize(Sound& sound, float peak);

// A feedback echo: repeats `delay` seconds apart, each `feedback` times the last, added at
// `mix`. A loop's repeats wrap round, so the seam carries the echo of the end.
void Echo(Sound& sound, double delay, float feedback, float mix, bool wrap);

// Brings the last `seconds` linearly down to silence.
void FadeOut(Sound& sound, double seconds);

// Rotates a loop so that it starts where the signal crosses zero most quietly within the
// first `search` samples: the seam then sits on a zero crossing and the loop stays seamless.
void RotateToZeroCrossing(Sound& loop, std::size_t search);

}  // namespace sounds
