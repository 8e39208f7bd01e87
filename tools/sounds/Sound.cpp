/*
 * Buffer arithmetic on mono float samples, changing the caller's sound in place. Times in seconds
 * become sample counts through Samples. The wrap flag makes MixInto and Echo treat the buffer as a
 * circle, so a loop's end carries on into its start.
 */
#include "tools/sounds/Sound.h"

#include <algorithm>
#include <cmath>

namespace sounds {

std::size_t Samples(double seconds) { return std::size_t(std::llround(std::max(seconds, 0.0) * kRate)); }

void MixInto(Sound& target, const Sound& source, std::size_t at, float gain, bool wrap) {
  std::size_t n = target.size();
  if (n == 0) return;
  for (std::size_t i = 0; i < source.size(); ++i) {
    std::size_t to = at + i;
    if (to >= n) {
      if (!wrap) break;
      // Modulo rather than a single subtraction, so a source longer than the loop can lap it
      // several times.
      to %= n;
    }
    target[to] += source[i] * gain;
  }
}

float Peak(const Sound& sound) {
  float peak = 0;
  for (float s : sound.samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

float Rms(const Sound& sound) {
  if (sound.size() == 0) return 0;
  double sum = 0;
  for (float s : sound.samples) sum += double(s) * s;
  return float(std::sqrt(sum / double(sound.size())));
}

void Normalize(Sound& sound, float peak) {
  float now = Peak(sound);
  // Silence has no peak to scale from, and the division below needs a nonzero one.
  if (now <= 0) return;
  float scale = peak / now;
  for (float& s : sound.samples) s *= scale;
}

void Echo(Sound& sound, double delay, float feedback, float mix, bool wrap) {
  std::size_t n = sound.size(), d = std::max<std::size_t>(1, Samples(delay));
  if (n == 0 || (!wrap && d >= n)) return;
  const std::vector<float> dry = sound.samples;
  // line[i] = dry[i-d] + feedback × line[i-d]. Round a loop the line is circular: a few laps
  // settle it (each lap shrinks what is left of the start-up by feedback^(n/d)).
  std::vector<float> line(n, 0.0f);
  std::size_t laps = wrap ? 4 : 1;
  for (std::size_t k = 0; k < laps * n; ++k) {
    std::size_t i = k % n;
    if (!wrap && i < d) continue;
    // Steps back d samples round the circle; d % n keeps the unsigned sum from underflowing when
    // the delay is longer than the loop. With n = 10, d = 3 and i = 1 it reads 8.
    std::size_t from = (i + n - d % n) % n;
    line[i] = dry[from] + feedback * line[from];
  }
  for (std::size_t i = 0; i < n; ++i) sound[i] = dry[i] + mix * line[i];
}

void FadeOut(Sound& sound, double seconds) {
  std::size_t n = sound.size(), fade = std::min(n, Samples(seconds));
  // Works back from the end: with fade = 4 the last four gains are 0.75, 0.5, 0.25 and 0.
  for (std::size_t i = 0; i < fade; ++i) sound[n - 1 - i] *= float(i) / float(fade);
}

void RotateToZeroCrossing(Sound& loop, std::size_t search) {
  std::size_t n = loop.size();
  if (n < 2) return;
  std::size_t best = 0;
  float bestLevel = 1e9f;
  for (std::size_t i = 0; i < std::min(search, n); ++i) {
    float before = loop[(i + n - 1) % n], at = loop[i];
    bool crosses = (before <= 0 && at >= 0) || (before >= 0 && at <= 0);
    float level = std::fabs(before) + std::fabs(at);
    // If nothing crosses, best stays 0 and the rotation changes nothing.
    if (crosses && level < bestLevel) {
      bestLevel = level;
      best = i;
    }
  }
  std::rotate(loop.samples.begin(), loop.samples.begin() + std::ptrdiff_t(best), loop.samples.end());
}

}  // namespace sounds
