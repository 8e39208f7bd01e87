/*
 * Checks the easing functions against an independent table of curves. Each row ties an enum value
 * to its name and to a double-precision formula giving the fraction of the way from start to end;
 * most tests walk that table, so a new curve needs a row to be covered. Interior points are
 * compared with the formulas within a tolerance, while the ends are checked for exact equality,
 * because several formulas do not quite reach 0 or 1 there. Further tests cover times outside the
 * range, finite results and the conversion between names and values.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using engine::EaseType;

constexpr double kPi = std::numbers::pi;

// Reference curves as fractions of the way from start to end, written out from the textbook definitions.
double OutBounceRef(double t) {
  // Four pieces of one parabola. 7.5625 is 2.75 squared, so the first piece reaches 1 at t =
  // 1/2.75; the later ones are shifted and raised to touch 1 where they meet. For t = 0.5 the
  // second applies: 7.5625 * (0.5 - 0.5455)^2 + 0.75 = 0.765625.
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) return 7.5625 * std::pow(t - 1.5 / 2.75, 2) + 0.75;
  if (t < 2.5 / 2.75) return 7.5625 * std::pow(t - 2.25 / 2.75, 2) + 0.9375;
  return 7.5625 * std::pow(t - 2.625 / 2.75, 2) + 0.984375;
}
// The same curve run backwards and upside down: at 0.5 it gives 1 - 0.765625 = 0.234375.
double InBounceRef(double t) { return 1 - OutBounceRef(1 - t); }

double InBackRef(double t, double s) { return t * t * ((s + 1) * t - s); }
// Equals 1 - InBackRef(1 - t, s), so it overshoots by as much as the other dips: about 1.088 at t
// = 0.5.
double OutBackRef(double t, double s) { return 1 + std::pow(t - 1, 2) * ((s + 1) * (t - 1) + s); }

struct Curve {
  EaseType type;
  const char* name;
  // A plain function pointer, so the lambdas in the table must not capture anything.
  double (*reference)(double t);
};

// Rows stand in the order of the enum values; EveryCurveHasATableRow fails if one is moved,
// missing or doubled.
const std::vector<Curve> kCurves = {
    {EaseType::InQuad, "easeInQuad", [](double t) { return t * t; }},
    {EaseType::OutQuad, "easeOutQuad", [](double t) { return 1 - std::pow(1 - t, 2); }},
    {EaseType::InOutQuad, "easeInOutQuad", [](double t) { return t < 0.5 ? 2 * t * t : 1 - 2 * std::pow(1 - t, 2); }},
    {EaseType::InCubic, "easeInCubic", [](double t) { return std::pow(t, 3); }},
    {EaseType::OutCubic, "easeOutCubic", [](double t) { return 1 - std::pow(1 - t, 3); }},
    {EaseType::InOutCubic, "easeInOutCubic",
     [](double t) { return t < 0.5 ? 4 * std::pow(t, 3) : 1 - 4 * std::pow(1 - t, 3); }},
    {EaseType::InQuart, "easeInQuart", [](double t) { return std::pow(t, 4); }},
    {EaseType::OutQuart, "easeOutQuart", [](double t) { return 1 - std::pow(1 - t, 4); }},
    {EaseType::InOutQuart, "easeInOutQuart",
     [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - 8 * std::pow(1 - t, 4); }},
    {EaseType::InQuint, "easeInQuint", [](double t) { return std::pow(t, 5); }},
    {EaseType::OutQuint, "easeOutQuint", [](double t) { return 1 - std::pow(1 - t, 5); }},
    {EaseType::InOutQuint, "easeInOutQuint",
     [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - 16 * std::pow(1 - t, 5); }},
    {EaseType::InSine, "easeInSine", [](double t) { return 1 - std::cos(t * kPi / 2); }},
    {EaseType::OutSine, "easeOutSine", [](double t) { return std::sin(t * kPi / 2); }},
    {EaseType::InOutSine, "easeInOutSine", [](double t) { return (1 - std::cos(kPi * t)) / 2; }},
    {EaseType::InExpo, "easeInExpo", [](double t) { return std::pow(2, 10 * (t - 1)); }},
    {EaseType::OutExpo, "easeOutExpo", [](double t) { return 1 - std::pow(2, -10 * t); }},
    {EaseType::InOutExpo, "easeInOutExpo",
     [](double t) { return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : 1 - std::pow(2, -20 * t + 10) / 2; }},
    {EaseType::InCirc, "easeInCirc", [](double t) { return 1 - std::sqrt(1 - t * t); }},
    {EaseType::OutCirc, "easeOutCirc", [](double t) { return std::sqrt(1 - std::pow(t - 1, 2)); }},
    {EaseType::InOutCirc, "easeInOutCirc",
     [](double t) {
       return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (1 + std::sqrt(1 - std::pow(2 * t - 2, 2))) / 2;
     }},
    {EaseType::Linear, "linear", [](double t) { return t; }},
    {EaseType::Spring, "spring",
     [](double t) {
       // The last factor lifts the curve early, so it passes the target on the way: about 1.05 at
       // t = 0.5. At t = 1 the sine term is multiplied by 0 and both factors come to 1.
       return (std::sin(t * kPi * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) * (1 + 1.2 * (1 - t));
     }},
    {EaseType::InBounce, "easeInBounce", InBounceRef},
    {EaseType::OutBounce, "easeOutBounce", OutBounceRef},
    {EaseType::InOutBounce, "easeInOutBounce",
     [](double t) { return t < 0.5 ? InBounceRef(2 * t) / 2 : OutBounceRef(2 * t - 1) / 2 + 0.5; }},
    {EaseType::InBack, "easeInBack", [](double t) { return InBackRef(t, 1.70158); }},
    {EaseType::OutBack, "easeOutBack", [](double t) { return OutBackRef(t, 1.70158); }},
    {EaseType::InOutBack, "easeInOutBack",
     [](double t) {
       // Each half is scaled down by 2, which would halve the overshoot too; the larger s, about
       // 2.595, makes up for that.
       const double s = 1.70158 * 1.525;
       return t < 0.5 ? InBackRef(2 * t, s) / 2 : OutBackRef(2 * t - 1, s) / 2 + 0.5;
     }},
    // Elastic: period p, phase s = p/4 (no amplitude given), amplitude equal to the full change.
    {EaseType::InElastic, "easeInElastic",
     [](double t) { return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - 0.3 / 4) * 2 * kPi / 0.3); }},
    {EaseType::OutElastic, "easeOutElastic",
     [](double t) { return 1 + std::pow(2, -10 * t) * std::sin((t - 0.3 / 4) * 2 * kPi / 0.3); }},
    {EaseType::InOutElastic, "easeInOutElastic",
     [](double t) {
       const double p = 0.45;
       const double u = 2 * t - 1;  // time since the midpoint, on the doubled clock
       const double wave = std::sin((u - p / 4) * 2 * kPi / p);
       // The halves meet at the midpoint: for t = 0.5, u is 0 and wave is sin(-pi / 2) = -1, so
       // the second branch gives 1 - 1/2 = 0.5.
       return u < 0 ? -std::pow(2, 10 * u) * wave / 2 : 1 + std::pow(2, -10 * u) * wave / 2;
     }},
    {EaseType::Punch, "punch", [](double t) { return std::pow(2, -10 * t) * std::sin(t * 2 * kPi / 0.3); }},
};

std::string CurveName(const Curve& c) { return c.name; }

TEST(Ease, EveryCurveHasATableRow) {
  // The count has to be raised together with the table when a curve is added.
  ASSERT_EQ(kCurves.size(), 33u);
  for (std::size_t i = 0; i < kCurves.size(); ++i)
    EXPECT_EQ(static_cast<std::size_t>(kCurves[i].type), i) << kCurves[i].name;
}

TEST(Ease, InteriorValuesMatchReferenceFormulas) {
  const float start = -2.0f;
  const float end = 6.0f;
  for (const Curve& c : kCurves) {
    // Quarters are exact in float, so the cast adds no error. The ends are left out on purpose:
    // easeInExpo's formula gives 2^-10 at t = 0, which over this range of 8 is off by about 0.008.
    for (double t : {0.25, 0.5, 0.75}) {
      const double expected = start + (end - start) * c.reference(t);
      EXPECT_NEAR(engine::Ease(c.type, start, end, static_cast<float>(t)), expected, 1e-4)
          << CurveName(c) << " at t=" << t;
    }
  }
}

TEST(Ease, PunchOffsetMatchesReferenceAndRestsAtBothEnds) {
  for (double t : {0.05, 0.25, 0.5, 0.75})
    EXPECT_NEAR(engine::Punch(3.0f, static_cast<float>(t)), 3.0 * std::pow(2, -10 * t) * std::sin(t * 2 * kPi / 0.3),
                1e-5)
        << "t=" << t;
  EXPECT_EQ(engine::Punch(3.0f, 0.0f), 0.0f);
  // Needs an exact zero, though the formula alone would leave about 0.0025 here; otherwise a
  // punched value would end slightly off its rest position.
  EXPECT_EQ(engine::Punch(3.0f, 1.0f), 0.0f);
  EXPECT_EQ(engine::Punch(3.0f, 5.0f), 0.0f);
}

// Awkward ranges where start + (end - start) * 1 does not round back to end.
TEST(Ease, EndpointsAreExactAndTimeIsClamped) {
  // The third range runs downwards and the last has no length, so nothing may depend on start
  // being less than end.
  const std::vector<std::pair<float, float>> ranges = {
      {0.1f, 0.7f}, {-3.3f, 1e7f}, {12345.678f, -0.001f}, {5.0f, 5.0f}};
  for (const Curve& c : kCurves) {
    for (const auto& [start, end] : ranges) {
      // Punch swings around the start value and comes back to it; the other curves finish at end.
      const float finish = c.type == EaseType::Punch ? start : end;
      EXPECT_EQ(engine::Ease(c.type, start, end, 0.0f), start) << CurveName(c);
      EXPECT_EQ(engine::Ease(c.type, start, end, 1.0f), finish) << CurveName(c);
      EXPECT_EQ(engine::Ease(c.type, start, end, -0.5f), start) << CurveName(c);
      EXPECT_EQ(engine::Ease(c.type, start, end, 2.0f), finish) << CurveName(c);
      // NaN fails every ordered comparison, so an ordinary clamp could let it through; the rule is
      // that it counts as the start.
      EXPECT_EQ(engine::Ease(c.type, start, end, NAN), start) << CurveName(c);
    }
  }
}

TEST(Ease, NoCurveProducesNonFiniteValuesAcrossTheRange) {
  // Places where rounding is most likely to hurt: a time whose square underflows in float, both
  // neighbours of 0.5 where in-out curves change branch, and times just below 1, where a square
  // root could be handed a value slightly under zero.
  std::vector<float> times = {1e-30f,
                              1e-7f,
                              std::nextafter(0.5f, 0.0f),
                              0.5f,
                              std::nextafter(0.5f, 1.0f),
                              1.0f - 1e-7f,
                              std::nextafter(1.0f, 0.0f)};
  // Dividing afresh, not adding up steps, makes the last time exactly 1.
  for (int i = 0; i <= 1000; ++i) times.push_back(i / 1000.0f);
  for (const Curve& c : kCurves)
    for (float t : times)
      EXPECT_TRUE(std::isfinite(engine::Ease(c.type, -1.0f, 1.0f, t))) << CurveName(c) << " at t=" << t;
}

TEST(Ease, NamesRoundTrip) {
  for (const Curve& c : kCurves) {
    EXPECT_EQ(engine::EaseName(c.type), c.name);
    EXPECT_EQ(engine::ParseEase(c.name), c.type) << c.name;
  }
}

TEST(Ease, UnknownNamesAreRejected) {
  // Matching is on the whole name and its exact case, with no trimming. "easeInOutSpring" is built
  // like the valid names but belongs to no curve.
  for (const char* name : {"", "ease", "EaseInQuad", "easeinquad", "easeInQuad ", "Linear", "easeInOutSpring"})
    EXPECT_EQ(engine::ParseEase(name), std::nullopt) << '"' << name << '"';
}

}  // namespace
