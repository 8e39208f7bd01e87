// Driving the ship in the real harbour with scripted fingers and keys.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <fstream>
#include <regex>

#include "support/Play.h"

using testing_support::Play;

namespace {

const std::string kWatch =
    "obj:TransportShip1.position,obj:TransportShip1.euler,static:ShipController.mSpeed,"
    "static:ShipController.shallowWater,obj:SteeringWheel.SteeringWheel.wheelAngle,obj:GearLever.Slider.value,"
    "static:GearSystem.mi_gearValue,obj:CameraBackView.active,obj:RearViewFrame.active,timescale,"
    "type:GameTimerHandler.mf_LevelCompleteTimer,obj:ContinuePage.active,static:Trig_LC.IsHit,"
    "static:BackBorderCheck.Is_Back";

// Transport level 1: the crane loads the ship once its help panel is closed, and lets it go
// about seven seconds later. Event times in the scripts below count from that release
// (kRelease is added to every "t").
constexpr double kRelease = 8.0;

std::string Shift(const std::string& events) {
  std::string out;
  std::regex t(R"("t": ([0-9.]+))");
  auto begin = std::sregex_iterator(events.begin(), events.end(), t);
  size_t last = 0;
  for (auto it = begin; it != std::sregex_iterator(); ++it) {
    out += events.substr(last, size_t(it->position()) - last);
    out += "\"t\": " + std::to_string(std::stod((*it)[1]) + kRelease);
    last = size_t(it->position() + it->length());
  }
  out += events.substr(last);
  // Close the crane's help panel first, which starts the loading.
  return "[{\"t\": 0.2, \"tap\": \"CraneHelpClose\"}, " + out.substr(out.find('[') + 1);
}

struct Run {
  testing_support::PlayResult result;
  const nlohmann::json& at(double seconds) const { return result.at(seconds + kRelease); }
  const nlohmann::json& last() const { return result.frames.back(); }
};

Run Drive(double seconds, const std::string& events) {
  auto r = Play({"--scene", "Transport", "--pref", "Transport=1", "--set", "my_levelSelected=1", "--seconds",
                 std::to_string(seconds + kRelease), "--watch", kWatch},
                Shift(events));
  EXPECT_EQ(r.exitCode, 0);
  return {std::move(r)};
}

double Speed(const nlohmann::json& f) { return f["static:ShipController.mSpeed"].get<double>(); }

TEST(Driving, LeverPositionsSettleAtTheirSpeeds) {
  // Finger on the lever's top mark (full ahead), then, in a second run, the slow mark.
  for (auto [offset, expected] : {std::pair{-140, 1.0}, std::pair{-49, 0.6}}) {
    auto r = Drive(14, R"([{"t": 0.2, "press": "GearLever", "offset": [0, )" + std::to_string(offset) +
                           R"(]}, {"t": 13.9, "release": null}])");
    EXPECT_NEAR(Speed(r.at(13.5)), expected, 0.01) << "offset " << offset;
    EXPECT_NEAR(r.at(13.5)["obj:TransportShip1.euler"][1].get<double>(), 0, 1e-3) << "a straight course";
    EXPECT_EQ(r.last()["obj:GearLever.Slider.value"], 2) << "lifting the finger returns the lever to neutral";
  }
}

TEST(Driving, KeysMoveTheOnScreenControls) {
  auto r = Drive(6, R"([{"t": 0.2, "key": "W", "hold": 4}, {"t": 1.0, "key": "D", "hold": 1.0}])");
  EXPECT_EQ(r.at(1.0)["obj:GearLever.Slider.value"], 0) << "W holds the lever at full ahead";
  EXPECT_NEAR(r.at(2.0)["obj:SteeringWheel.SteeringWheel.wheelAngle"].get<double>(), 700, 1.0)
      << "a second of D reaches full lock";
  EXPECT_EQ(r.at(4.6)["obj:GearLever.Slider.value"], 2) << "release: back to neutral";
  EXPECT_EQ(r.at(5.0)["obj:SteeringWheel.SteeringWheel.wheelAngle"], 0) << "the wheel springs back";
  EXPECT_GT(r.at(4.0)["obj:TransportShip1.euler"][1].get<double>(), 5) << "turned to starboard";
}

TEST(Driving, TwoFingersSteerWhileTheLeverIsHeld) {
  // One finger holds full ahead, the other circles the wheel clockwise over its top.
  auto r = Drive(5, R"([
    {"t": 0.2, "press": "GearLever", "offset": [0, -140], "finger": 1},
    {"t": 0.5, "press": "SteeringWheel", "offset": [100, -60], "finger": 0},
    {"t": 0.7, "move": "SteeringWheel", "offset": [40, -110], "finger": 0},
    {"t": 0.9, "move": "SteeringWheel", "offset": [-40, -110], "finger": 0},
    {"t": 1.1, "move": "SteeringWheel", "offset": [-100, -60], "finger": 0},
    {"t": 1.3, "move": "SteeringWheel", "offset": [-115, 0], "finger": 0}])");
  // The ship lies with the quay to starboard, so it turns away from it, to port.
  double wheel = r.at(2.0)["obj:SteeringWheel.SteeringWheel.wheelAngle"].get<double>();
  EXPECT_LT(wheel, -90) << "anticlockwise around the top turns the wheel anticlockwise";
  EXPECT_GT(Speed(r.at(4.5)), Speed(r.at(2.0))) << "still speeding up";
  double heading = r.at(4.5)["obj:TransportShip1.euler"][1].get<double>();
  EXPECT_TRUE(heading > 180 && heading < 358) << "and turning to port: " << heading;
}

TEST(Driving, ReverseAtABorderHoldsTheShipAndShowsTheRearView) {
  // Back the ship from its start straight into the southern border.
  auto r = Drive(50, R"([{"t": 0.2, "key": "S", "hold": 49}])");
  EXPECT_EQ(r.at(1.0)["obj:CameraBackView.active"], true);
  EXPECT_EQ(r.at(1.0)["obj:RearViewFrame.active"], true);
  EXPECT_NEAR(Speed(r.at(2.0)), -0.5, 1e-6);
  auto& end = r.last();
  EXPECT_EQ(end["static:BackBorderCheck.Is_Back"], true) << "the stern sensor is in the border";
  EXPECT_EQ(end["static:ShipController.shallowWater"], false) << "going ahead, away from the edge, stays free";
  EXPECT_EQ(Speed(end), 0);
  double z = end["obj:TransportShip1.position"][2].get<double>();
  EXPECT_NEAR(r.at(46.0)["obj:TransportShip1.position"][2].get<double>(), z, 1e-3) << "held where it stopped";
}

TEST(Driving, AShipBackedIntoTheEdgeGoesAheadAgain) {
  // Backed into the southern border, then full ahead: it leaves the edge behind.
  auto r = Drive(60, R"([{"t": 0.2, "key": "S", "hold": 49}, {"t": 50, "key": "W", "hold": 9}])");
  double held = r.at(49.0)["obj:TransportShip1.position"][2].get<double>();
  EXPECT_GT(r.last()["obj:TransportShip1.position"][2].get<double>(), held + 20);
  EXPECT_EQ(r.last()["static:BackBorderCheck.Is_Back"], false);
}

}  // namespace

namespace {

TEST(Driving, ATwoMinuteDriveReplaysIdentically) {
  // Lever and wheel by finger and by key, a camera change and a swipe, for two minutes, in
  // two fresh processes of the game (class-wide state lives for a process, as in play).
  const std::string events = Shift(R"([
    {"t": 0.5, "press": "GearLever", "offset": [0, -140], "finger": 1},
    {"t": 3.0, "press": "SteeringWheel", "offset": [-100, -60], "finger": 0},
    {"t": 3.4, "move": "SteeringWheel", "offset": [40, -110], "finger": 0},
    {"t": 3.8, "move": "SteeringWheel", "offset": [115, 0], "finger": 0},
    {"t": 6.0, "release": null, "finger": 0},
    {"t": 20.0, "release": null, "finger": 1},
    {"t": 22.0, "key": "C"},
    {"t": 24.0, "key": "2", "hold": 30},
    {"t": 30.0, "key": "A", "hold": 2.5},
    {"t": 40.0, "press": [600, 400], "finger": 2},
    {"t": 40.3, "move": [680, 360], "finger": 2},
    {"t": 40.6, "release": null, "finger": 2},
    {"t": 60.0, "key": "S", "hold": 5},
    {"t": 70.0, "key": "W", "hold": 40},
    {"t": 80.0, "key": "D", "hold": 4}])");
  std::string stem = ::testing::TempDir() + "/drive-" + std::to_string(::getpid());
  std::ofstream(stem + "-input.json") << "{\"events\": " << events << "}";
  auto run = [&](const std::string& trace) {
    std::string cmd = std::string(HARBOUR_EXE) + " --headless --memory-store --log warn --scene Transport" +
                      " --pref Transport=1 --set my_levelSelected=1 --seconds " + std::to_string(120 + kRelease) +
                      " --input " + stem + "-input.json --trace " + trace + " --watch '" + kWatch +
                      ",obj:Main Camera.position,static:CameraFollow.camviewvalue'";
    return std::system(cmd.c_str());
  };
  ASSERT_EQ(run(stem + "-1.jsonl"), 0);
  ASSERT_EQ(run(stem + "-2.jsonl"), 0);
  std::ifstream a(stem + "-1.jsonl"), b(stem + "-2.jsonl");
  std::string la, lb, last;
  int lines = 0;
  while (std::getline(a, la)) {
    ASSERT_TRUE(std::getline(b, lb)) << "second run ended early at line " << lines;
    ASSERT_EQ(la, lb) << "line " << lines;
    last = la;
    ++lines;
  }
  EXPECT_FALSE(std::getline(b, lb)) << "second run is longer";
  EXPECT_EQ(lines, int(std::lround((120 + kRelease) * 60)));
  auto end = nlohmann::json::parse(last);
  EXPECT_GT(std::abs(end["obj:TransportShip1.position"][2].get<double>() + 40), 50) << "it sailed";
}

}  // namespace
