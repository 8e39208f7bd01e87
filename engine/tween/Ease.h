#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Shapes a tween can follow from its start value to its end value.
enum class EaseType {
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  Linear,
  Spring,
  InBounce,
  OutBounce,
  InOutBounce,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  Punch
};

// Reads the name scenes use in their data ("easeInQuad", "linear", "punch", ...); unknown names give nullopt.
std::optional<EaseType> ParseEase(std::string_view name);

// The scene data name of a curve; ParseEase(EaseName(t)) == t.
std::string_view EaseName(EaseType type);

// Value between start and end at normalised time t (clamped to [0,1]; NaN counts as 0).
// Exactly start at t=0 and exactly end at t=1, except Punch, which is an offset that
// shakes around start and settles back on it: start + Punch(end - start, t).
float Ease(EaseType type, float start, float end, float t);

// A decaying oscillation of the given amplitude; exactly 0 at t=0 and t=1 (t clamped to [0,1]).
float Punch(float amplitude, float t);

}  // namespace engine
