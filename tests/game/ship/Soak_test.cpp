// The real game driven by random input for a long stretch of level 1 in both modes: the ship
// stays afloat (at its waterline), upright (pitch and roll within a few degrees) and inside
// the harbour's borders the whole time. The suite sails a few minutes of game time per level;
// HARBOUR_SOAK_SECONDS sets a longer stretch (README, "Soak").
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/BuildSettings.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneFile.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kSuiteSeconds = 240;
constexpr float kMaxTilt = 4;         // degrees of pitch or roll
constexpr float kMaxHeave = 1.5f;     // units above or below the waterline it started at
constexpr double kReleaseAfter = 12;  // the level has handed the ship over by then

// HARBOUR_SOAK_SEED shifts the random input, for a soak of other games.
unsigned SeedShift() {
  const char* s = std::getenv("HARBOUR_SOAK_SEED");
  return s ? unsigned(std::strtoul(s, nullptr, 10)) : 0;
}

double SoakSeconds() {
  const char* s = std::getenv("HARBOUR_SOAK_SECONDS");
  return s && std::atof(s) > 0 ? std::atof(s) : kSuiteSeconds;
}

struct Area {
  float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
  bool Contains(const glm::vec3& p) const { return p.x >= minX && p.x <= maxX && p.z >= minZ && p.z <= maxZ; }
};

// The outer edges of every "Border" volume of the level scene, read from its data.
Area BorderArea(const std::string& scene) {
  const fs::path scenes = fs::path(HARBOUR_DEFAULT_ASSETS) / "scenes";
  engine::BuildSettings::Load(HARBOUR_DEFAULT_ASSETS);  // layer names
  engine::SceneData data = engine::ReadSceneFile(scenes / (scene + ".json"), scenes);
  Area area;
  std::function<void(const engine::ObjectData&, const glm::mat4&)> walk = [&](const engine::ObjectData& o,
                                                                              const glm::mat4& parent) {
    glm::mat4 m = parent * glm::translate(glm::mat4(1), o.position) * glm::mat4_cast(o.rotation) *
                  glm::scale(glm::mat4(1), o.scale);
    if (o.tag == "Border")
      for (const engine::ComponentData& c : o.components) {
        if (!c.fields.is_object() || c.type == nullptr || c.type->name != "BoxCollider") continue;
        glm::vec3 size(1), center(0);
        if (c.fields.contains("size")) size = {c.fields["size"][0], c.fields["size"][1], c.fields["size"][2]};
        if (c.fields.contains("center")) center = {c.fields["center"][0], c.fields["center"][1], c.fields["center"][2]};
        for (int corner = 0; corner < 8; ++corner) {
          glm::vec3 local =
              center + size * 0.5f * glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
          glm::vec3 p = m * glm::vec4(local, 1);
          area.minX = std::min(area.minX, p.x), area.maxX = std::max(area.maxX, p.x);
          area.minZ = std::min(area.minZ, p.z), area.maxZ = std::max(area.maxZ, p.z);
        }
      }
    for (const engine::ObjectData& child : o.children) walk(child, m);
  };
  for (const engine::ObjectData& root : data.roots) walk(root, glm::mat4(1));
  return area;
}

// Random play: throttle and wheel by key and by finger, held for random spans, and the
// buttons that put a stopped level back under way (continue, resume), pressed now and then.
std::string RandomInput(unsigned seed, double seconds, const char* opening) {
  std::mt19937 random(seed);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  auto pick = [&](std::initializer_list<const char*> options) {
    return *(options.begin() + std::uniform_int_distribution<size_t>(0, options.size() - 1)(random));
  };
  // The help page opens a moment into the level; a few taps make sure one reaches it.
  json events = json::array();
  for (double t : {0.3, 1.5, 2.5, 3.5}) events.push_back({{"t", t}, {"tap", opening}});
  for (double t = 4.0; t < seconds;) {
    double span = uniform(0.3, 8);
    std::string throttle = pick({"W", "W", "1", "2", "3", "4", "S", ""});
    std::string wheel = pick({"A", "D", "Left", "Right", "", ""});
    if (!throttle.empty()) events.push_back({{"t", t}, {"key", throttle}, {"hold", span}});
    if (!wheel.empty()) events.push_back({{"t", t}, {"key", wheel}, {"hold", uniform(0.1, span)}});
    if (uniform(0, 1) < 0.2) {  // a finger on the wheel, turned and let go
      events.push_back({{"t", t}, {"press", "SteeringWheel"}, {"offset", {uniform(-110, 110), -60}}, {"finger", 0}});
      events.push_back(
          {{"t", t + span * 0.5}, {"move", "SteeringWheel"}, {"offset", {uniform(-110, 110), 40}}, {"finger", 0}});
      events.push_back({{"t", t + span}, {"release", true}, {"finger", 0}});
    }
    if (uniform(0, 1) < 0.3) events.push_back({{"t", t}, {"tap", pick({"ContinueButton", "ResumeButton"})}});
    t += span;
  }
  return json{{"events", events}}.dump();
}

struct Offence {
  double t = -1;
  std::string what;
};

// Runs the game on `scene` with the input and checks every frame of the trace.
Offence Sail(const std::string& scene, const char* opening, unsigned seed, double seconds, const Area& area,
             std::string& reproduce) {
  const std::string stem = ::testing::TempDir() + "/soak-" + std::to_string(::getpid()) + "-" + scene;
  std::ofstream(stem + "-input.json") << RandomInput(seed, seconds, opening);
  std::vector<std::string> args = {HARBOUR_EXE,
                                   "--headless",
                                   "--memory-store",
                                   "--log",
                                   "error",
                                   "--scene",
                                   scene,
                                   "--pref",
                                   scene == "Transport" ? "Transport=1" : "Passenger=1",
                                   "--set",
                                   scene == "Transport" ? "my_levelSelected=1" : "my_levelSelectedP=1",
                                   "--seconds",
                                   std::to_string(seconds),
                                   "--input",
                                   stem + "-input.json",
                                   "--trace",
                                   stem + ".jsonl",
                                   "--watch",
                                   "tag:Vehicle.position,tag:Vehicle.euler"};
  for (const auto& a : args) reproduce += a + " ";
  std::string command;
  for (const auto& a : args) command += "'" + a + "' ";
  if (std::system(command.c_str()) != 0) return {0, "the game did not run to the end"};

  std::ifstream in(stem + ".jsonl");
  std::optional<float> waterline;
  Offence found;
  for (std::string line; std::getline(in, line);) {
    json f = json::parse(line);
    const json &p = f["tag:Vehicle.position"], &e = f["tag:Vehicle.euler"];
    double t = f["unscaled"];
    if (!p.is_array() || t < kReleaseAfter) continue;
    glm::vec3 at{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
    auto tilt = [](float degrees) { return std::min(std::fmod(degrees, 360.0f), 360 - std::fmod(degrees, 360.0f)); };
    float pitch = tilt(e[0].get<float>()), roll = tilt(e[2].get<float>());
    if (!waterline) waterline = at.y;
    std::ostringstream what;
    what << "at t=" << t << " the ship is at (" << at.x << ", " << at.y << ", " << at.z << ") with pitch " << pitch
         << " and roll " << roll << ": ";
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z))
      found = {t, what.str() + "not a position"};
    else if (std::abs(at.y - *waterline) > kMaxHeave)
      found = {t, what.str() + "off its waterline " + std::to_string(*waterline)};
    else if (pitch > kMaxTilt || roll > kMaxTilt)
      found = {t, what.str() + "tilted"};
    else if (!area.Contains(at))
      found = {t, what.str() + "past the borders"};
    if (found.t >= 0) break;
  }
  if (!waterline) found = {0, "no ship in the trace"};
  in.close();
  if (found.t < 0) {
    fs::remove(stem + ".jsonl");
    fs::remove(stem + "-input.json");
  }
  return found;
}

struct SoakCase {
  const char* scene;
  const char* opening;  // the tap that hands the ship over
  unsigned seed;
};
void PrintTo(const SoakCase& c, std::ostream* os) { *os << c.scene << " seed " << c.seed; }

class Soak : public ::testing::TestWithParam<SoakCase> {};

TEST_P(Soak, TheShipStaysAfloatUprightAndInsideTheBorders) {
  const SoakCase& c = GetParam();
  Area area = BorderArea(c.scene);
  ASSERT_LT(area.minX, area.maxX) << "the level has border volumes";
  std::string reproduce;
  Offence o = Sail(c.scene, c.opening, c.seed + SeedShift(), SoakSeconds(), area, reproduce);
  EXPECT_LT(o.t, 0) << o.what << "\n replay: " << reproduce;
}

INSTANTIATE_TEST_SUITE_P(Level1, Soak,
                         ::testing::Values(SoakCase{"Transport", "CraneHelpClose", 11},
                                           SoakCase{"Passengers", "HelpTapArea", 12}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
