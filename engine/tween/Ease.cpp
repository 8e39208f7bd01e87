#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Data names in enum order, so a curve's name is found by its index.
constexpr std::array<std::string_view, 33> kNames = {
    "easeInQuad",     "easeOutQuad",      "easeInOutQuad",  "easeInCubic", "easeOutCubic",  "easeInOutCubic",
    "easeInQuart",    "easeOutQuart",     "easeInOutQuart", "easeInQuint", "easeOutQuint",  "easeInOutQuint",
    "easeInSine",     "easeOutSine",      "easeInOutSine",  "easeInExpo",  "easeOutExpo",   "easeInOutExpo",
    "easeInCirc",     "easeOutCirc",      "easeInOutCirc",  "linear",      "spring",        "easeInBounce",
    "easeOutBounce",  "easeInOutBounce",  "easeInBack",     "easeOutBack", "easeInOutBack", "easeInElastic",
    "easeOutElastic", "easeInOutElastic", "punch",
};
static_assert(kNames.size() == static_cast<std::size_t>(EaseType::Punch) + 1, "one name per curve");

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;

constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.3f * 1.5f;

constexpr float kPunchPeriod = 0.3f;

// NaN fails every comparison, so it falls to 0 instead of spreading into the result.
float ClampTime(float t) {
  if (!(t > 0.0f)) return 0.0f;
  return std::min(t, 1.0f);
}

// sqrt(1 - x^2) kept real when rounding pushes x a hair past 1.
float UnitCircle(float x) { return std::sqrt(std::max(0.0f, 1.0f - x * x)); }

float OutBounce(float t) {
  constexpr float k = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return k * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}

float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// With no amplitude given the classic curve uses a full-size swing and a quarter-period phase.
float InElastic(float t) {
  const float s = kElasticPeriod / 4.0f;
  const float u = t - 1.0f;
  return -(std::exp2(10.0f * u) * std::sin((u - s) * kTwoPi / kElasticPeriod));
}

float OutElastic(float t) {
  const float s = kElasticPeriod / 4.0f;
  return std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / kElasticPeriod) + 1.0f;
}

// Runs on doubled time with a longer period so each half keeps the in/out character.
float InOutElastic(float t) {
  const float s = kElasticInOutPeriod / 4.0f;
  const float u = 2.0f * t - 1.0f;
  const float wave = std::sin((u - s) * kTwoPi / kElasticInOutPeriod);
  if (u < 0.0f) return -0.5f * std::exp2(10.0f * u) * wave;
  return 0.5f * std::exp2(-10.0f * u) * wave + 1.0f;
}

// Fraction of the way from start to end for t strictly inside (0,1).
float Progress(EaseType type, float t) {
  switch (type) {
    case EaseType::InQuad:
      return t * t;
    case EaseType::OutQuad:
      return -t * (t - 2.0f);
    case EaseType::InOutQuad: {
      float u = 2.0f * t;
      if (u < 1.0f) return 0.5f * u * u;
      u -= 1.0f;
      return -0.5f * (u * (u - 2.0f) - 1.0f);
    }
    case EaseType::InCubic:
      return t * t * t;
    case EaseType::OutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case EaseType::InOutCubic: {
      float u = 2.0f * t;
      if (u < 1.0f) return 0.5f * u * u * u;
      u -= 2.0f;
      return 0.5f * (u * u * u + 2.0f);
    }
    case EaseType::InQuart:
      return t * t * t * t;
    case EaseType::OutQuart: {
      const float u = t - 1.0f;
      return -(u * u * u * u - 1.0f);
    }
    case EaseType::InOutQuart: {
      float u = 2.0f * t;
      if (u < 1.0f) return 0.5f * u * u * u * u;
      u -= 2.0f;
      return -0.5f * (u * u * u * u - 2.0f);
    }
    case EaseType::InQuint:
      return t * t * t * t * t;
    case EaseType::OutQuint: {
      const float u = t - 1.0f;
      return u * u * u * u * u + 1.0f;
    }
    case EaseType::InOutQuint: {
      float u = 2.0f * t;
      if (u < 1.0f) return 0.5f * u * u * u * u * u;
      u -= 2.0f;
      return 0.5f * (u * u * u * u * u + 2.0f);
    }
    case EaseType::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case EaseType::OutSine:
      return std::sin(t * kPi / 2.0f);
    case EaseType::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1.0f);
    case EaseType::InExpo:
      return std::exp2(10.0f * (t - 1.0f));
    case EaseType::OutExpo:
      return 1.0f - std::exp2(-10.0f * t);
    case EaseType::InOutExpo: {
      const float u = 2.0f * t;
      if (u < 1.0f) return 0.5f * std::exp2(10.0f * (u - 1.0f));
      return 0.5f * (2.0f - std::exp2(-10.0f * (u - 1.0f)));
    }
    case EaseType::InCirc:
      return 1.0f - UnitCircle(t);
    case EaseType::OutCirc:
      return UnitCircle(t - 1.0f);
    case EaseType::InOutCirc: {
      const float u = 2.0f * t;
      if (u < 1.0f) return 0.5f * (1.0f - UnitCircle(u));
      return 0.5f * (UnitCircle(u - 2.0f) + 1.0f);
    }
    case EaseType::Linear:
      return t;
    case EaseType::Spring: {
      const float wobble = std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f);
      return (wobble + t) * (1.0f + 1.2f * (1.0f - t));
    }
    case EaseType::InBounce:
      return InBounce(t);
    case EaseType::OutBounce:
      return OutBounce(t);
    case EaseType::InOutBounce:
      if (t < 0.5f) return 0.5f * InBounce(2.0f * t);
      return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    case EaseType::InBack: {
      const float s = kBackOvershoot;
      return t * t * ((s + 1.0f) * t - s);
    }
    case EaseType::OutBack: {
      const float s = kBackOvershoot;
      const float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case EaseType::InOutBack: {
      const float s = kBackInOutOvershoot;
      float u = 2.0f * t;
      if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
      u -= 2.0f;
      return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case EaseType::InElastic:
      return InElastic(t);
    case EaseType::OutElastic:
      return OutElastic(t);
    case EaseType::InOutElastic:
      return InOutElastic(t);
    case EaseType::Punch:
      return Punch(1.0f, t);
  }
  return t;
}

}  // namespace

std::optional<EaseType> ParseEase(std::string_view name) {
  const auto it = std::find(kNames.begin(), kNames.end(), name);
  if (it == kNames.end()) return std::nullopt;
  return static_cast<EaseType>(it - kNames.begin());
}

std::string_view EaseName(EaseType type) {
  const auto index = static_cast<std::size_t>(type);
  return index < kNames.size() ? kNames[index] : std::string_view{};
}

float Ease(EaseType type, float start, float end, float t) {
  t = ClampTime(t);
  if (type == EaseType::Punch) return start + Punch(end - start, t);
  // The formulas only land near their ends in float arithmetic, so the ends are pinned here.
  if (t == 0.0f) return start;
  if (t == 1.0f) return end;
  return start + (end - start) * Progress(type, t);
}

float Punch(float amplitude, float t) {
  t = ClampTime(t);
  // The decaying sine has not quite died out at t=1, so both ends are pinned to rest.
  if (t == 0.0f || t == 1.0f) return 0.0f;
  // Phase asin(0) * period / 2pi is zero, so the wave starts at rest and swings out.
  return amplitude * std::exp2(-10.0f * t) * std::sin(t * kTwoPi / kPunchPeriod);
}

}  // namespace engine
