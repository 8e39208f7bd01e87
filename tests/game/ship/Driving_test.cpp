// Driving the ship in the real harbour with scripted fingers and keys.
#include <gtest/gtest.h>

#include "support/Play.h"

using testing_support::Play;

namespace {

const std::string kWatch =
    "obj:TransportShip1.position,obj:TransportShip1.euler,static:ShipController.mSpeed,"
    "static:ShipController.shallowWater,obj:SteeringWheel.SteeringWheel.wheelAngle,obj:GearLever.Slider.value,"
    "static:GearSystem.mi_gearValue,obj:CameraBackView.active,obj:RearViewFrame.active";

testing_support::PlayResult Drive(double seconds, const std::string& events) {
  auto r = Play({"--scene", "Transport", "--seconds", std::to_string(seconds), "--watch", kWatch}, events);
  EXPECT_EQ(r.exitCode, 0);
  return r;
}

double Speed(const nlohmann::json& f) { return f["static:ShipController.mSpeed"].get<double>(); }

TEST(Driving, LeverPositionsSettleAtTheirSpeeds) {
  // Finger on the lever's top mark (full ahead), then, in a second run, the slow mark.
  for (auto [offset, expected] : {std::pair{-140, 1.0}, std::pair{-49, 0.6}}) {
    auto r = Drive(14, R"([{"t": 0.2, "press": "GearLever", "offset": [0, )" + std::to_string(offset) +
                           R"(]}, {"t": 13.9, "release": null}])");
    EXPECT_NEAR(Speed(r.at(13.5)), expected, 0.01) << "offset " << offset;
    EXPECT_NEAR(r.at(13.5)["obj:TransportShip1.euler"][1].get<double>(), 0, 1e-3) << "a straight course";
    EXPECT_EQ(r.frames.back()["obj:GearLever.Slider.value"], 2) << "lifting the finger returns the lever to neutral";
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
    {"t": 0.5, "press": "SteeringWheel", "offset": [-100, -60], "finger": 0},
    {"t": 0.7, "move": "SteeringWheel", "offset": [-40, -110], "finger": 0},
    {"t": 0.9, "move": "SteeringWheel", "offset": [40, -110], "finger": 0},
    {"t": 1.1, "move": "SteeringWheel", "offset": [100, -60], "finger": 0},
    {"t": 1.3, "move": "SteeringWheel", "offset": [115, 0], "finger": 0}])");
  double wheel = r.at(2.0)["obj:SteeringWheel.SteeringWheel.wheelAngle"].get<double>();
  EXPECT_GT(wheel, 90) << "clockwise around the top turns the wheel clockwise";
  EXPECT_GT(Speed(r.at(4.5)), Speed(r.at(2.0))) << "still speeding up";
  EXPECT_GT(r.at(4.5)["obj:TransportShip1.euler"][1].get<double>(), 2) << "and turning to starboard";
}

TEST(Driving, ReverseAtABorderHoldsTheShipAndShowsTheRearView) {
  // Back the ship from its start straight into the southern border.
  auto r = Drive(40, R"([{"t": 0.2, "key": "S", "hold": 39}])");
  EXPECT_EQ(r.at(1.0)["obj:CameraBackView.active"], true);
  EXPECT_EQ(r.at(1.0)["obj:RearViewFrame.active"], true);
  EXPECT_NEAR(Speed(r.at(2.0)), -0.5, 1e-6);
  auto& end = r.frames.back();
  EXPECT_EQ(end["static:ShipController.shallowWater"], true) << "the stern sensor is in the border";
  EXPECT_EQ(Speed(end), 0);
  double z = end["obj:TransportShip1.position"][2].get<double>();
  EXPECT_NEAR(r.at(35.0)["obj:TransportShip1.position"][2].get<double>(), z, 1e-3) << "held where it stopped";
}

}  // namespace
