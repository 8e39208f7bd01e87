// Every level of both modes, played headless by the autopilot through the on-screen wheel and
// lever: each is won with at least a fifth of its time left, every star collected and no
// hazard touched. One test per level, so ctest runs them side by side.
#include "game/ship/Autopilot.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/Play.h"

namespace {

struct LevelCase {
  const char* scene;
  int level;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.scene << " " << c.level; }

class AutopilotPlays : public ::testing::TestWithParam<LevelCase> {};

TEST_P(AutopilotPlays, WinsWithTimeToSpareEveryStarAndNoHazard) {
  const auto [scene, level] = GetParam();
  const bool transport = std::string(scene) == "Transport";
  const std::string n = std::to_string(level);
  // No --seconds: a headless autopilot run ends with its level (a run that never ended would
  // meet ctest's time-out).
  std::vector<std::string> args = {"--autopilot", "--scene", scene, "--watch",
                                   "type:Autopilot.won,type:Autopilot.failure,type:Autopilot.timeLimit,"
                                   "type:Autopilot.timeUsed,type:Autopilot.starsLeft,type:Autopilot.hazardsHit,"
                                   "static:Trig_LC.IsHit,pref:CollectedRings"};
  for (const std::string& a : transport
                                  ? std::vector<std::string>{"--pref", "Transport=1", "--pref", "Passenger=0", "--set",
                                                             "my_levelSelected=" + n}
                                  : std::vector<std::string>{"--pref", "Transport=0", "--pref", "Passenger=1", "--set",
                                                             "my_levelSelectedP=" + n, "--set", "my_levelSelected=0"})
    args.push_back(a);
  auto r = testing_support::Play(args);
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_FALSE(r.frames.empty());
  const auto& end = r.frames.back();
  EXPECT_EQ(end["type:Autopilot.won"], true) << scene << " " << level << ": " << end["type:Autopilot.failure"];
  const double limit = end["type:Autopilot.timeLimit"].get<double>();
  const double used = end["type:Autopilot.timeUsed"].get<double>();
  EXPECT_GT(limit, 0);
  EXPECT_LE(used, 0.8 * limit) << "used " << used << " s of " << limit << " s";
  EXPECT_EQ(end["type:Autopilot.starsLeft"], 0);
  EXPECT_GT(end["pref:CollectedRings"].get<int>(), 0);
  EXPECT_EQ(end["type:Autopilot.hazardsHit"], 0);
  for (const auto& f : r.frames) ASSERT_NE(f["static:Trig_LC.IsHit"], true) << "hit a hazard at t=" << f["t"];
}

// Under the sanitizers a long level takes minutes: there the first two levels of each mode
// check the autopilot's own code, and the normal build plays them all.
std::vector<LevelCase> EveryLevel() {
#ifdef HARBOUR_SANITIZED
  constexpr int kLevels = 2;
#else
  constexpr int kLevels = 10;
#endif
  std::vector<LevelCase> out;
  for (const char* scene : {"Transport", "Passengers"})
    for (int level = 1; level <= kLevels; ++level) out.push_back({scene, level});
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, AutopilotPlays, ::testing::ValuesIn(EveryLevel()),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                           return std::string(info.param.scene) + std::to_string(info.param.level);
                         });

}  // namespace
