// The airfield north of the quay, in the real level scene: the three airliners of the first
// levels land from the east in turn (and, in level 1, climb straight out again to the west),
// and the plane at the runway's east end takes off only once the player's ship crosses the
// north of the harbour.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/app/Platform.h"
#include "engine/data/BuildSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/FrameRate.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "game/ship/ShipController.h"
#include "game/state/StaticVariables.h"

using engine::Vec3;
using harbour::StaticVariables;

namespace {

constexpr double kDt = 1.0 / 60;

class Airfield : public ::testing::Test {
 public:
  std::unique_ptr<engine::World> world;

  void Boot(int level) {
    engine::BuildSettings::Load(HARBOUR_DEFAULT_ASSETS);
    engine::PrefStore::OpenInMemory();
    engine::PrefStore::SetInt("Transport", 1);
    engine::PrefStore::SetInt("Passenger", 0);
    StaticVariables::my_levelSelected = level;
    world = std::make_unique<engine::World>(HARBOUR_DEFAULT_ASSETS);
    engine::Options options;
    options.headless = true;
    engine::InstallPlatform(*world, options);
    world->StartScene("Transport");
  }
  void TearDown() override { Shut(); }
  void Shut() {
    if (!world) return;
    world.reset();
    engine::FrameRate::vSync = true;
    engine::FrameRate::targetFrameRate = 0;
    engine::PrefStore::Close();
    StaticVariables::my_levelSelected = 0;
  }
  // Runs on to `seconds` of game time since the scene started.
  void RunTo(double seconds) {
    while (world->time.timeSinceSceneLoad() < seconds - kDt / 2) world->Frame(kDt);
  }
  Vec3 At(const std::string& path) {
    engine::GameObject* o = world->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->transform.position() : Vec3(0);
  }
};

// Plane n is parked until 20 + 10n s, appears east of its stand and high up, is lower and
// nearer half-way in, and is back on its stand after the 5 s landing, or, where it goes round
// again, far off to the west and climbing.
TEST_F(Airfield, TheAirlinersLandInTurnAndInLevelOneClimbOutAgain) {
  struct Case {
    int level;
    bool climbsOut;
  };
  for (const Case c : {Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE("transport level " + std::to_string(c.level));
    Boot(c.level);
    const std::string root = "TransportLevel" + std::to_string(c.level) + "/Arrivals/Plane";
    std::array<Vec3, 3> stand;
    for (int n = 0; n < 3; ++n) stand[size_t(n)] = At(root + std::to_string(n));
    for (int n = 0; n < 3; ++n) {
      SCOPED_TRACE("plane " + std::to_string(n));
      const std::string plane = root + std::to_string(n);
      const Vec3 parked = stand[size_t(n)];
      const double landing = 20 + 10 * n;
      RunTo(landing - 0.5);
      EXPECT_LT(glm::distance(At(plane), parked), 0.01f) << "still parked";
      RunTo(landing + 0.5);
      const Vec3 approach = At(plane);
      EXPECT_GT(approach.x, parked.x + 300) << "comes in from the east";
      EXPECT_GT(approach.y, parked.y + 30) << "from high up";
      RunTo(landing + 3.5);
      const Vec3 finals = At(plane);
      EXPECT_LT(finals.y, approach.y - 10);
      EXPECT_LT(finals.x, approach.x - 150);
      RunTo(landing + 9.5);
      const Vec3 after = At(plane);
      if (c.climbsOut) {
        EXPECT_LT(after.x, parked.x - 700) << "climbed out west, into the haze";
        EXPECT_GT(after.y, parked.y + 200);
      } else {
        EXPECT_LT(glm::distance(after, parked), 0.01f) << "parked again";
      }
    }
    Shut();
  }
}

TEST_F(Airfield, ThePlaneAtTheRunwaysEndTakesOffWhenTheShipCrossesTheNorthOfTheHarbour) {
  Boot(1);
  const std::string plane = "Decorations/Airfield/TakeOffRun/Plane";
  const Vec3 parked = At(plane);
  RunTo(5);
  EXPECT_LT(glm::distance(At(plane), parked), 0.01f) << "waits for the ship";

  engine::GameObject& ship = *world->FindWithTag("Vehicle");
  ship.GetComponent<harbour::ShipController>()->SetEnabled(false);
  ship.GetComponent<engine::Rigidbody>()->Teleport(At("Decorations/Airfield/TakeOffCue"), engine::Quat(1, 0, 0, 0));
  RunTo(6.5);
  const Vec3 rolling = At(plane);
  EXPECT_LT(rolling.x, parked.x - 10) << "rolls west along the runway";
  EXPECT_LT(rolling.y, parked.y + 10) << "still low";
  RunTo(11);
  const Vec3 gone = At(plane);
  EXPECT_LT(gone.x, parked.x - 1200);
  EXPECT_GT(gone.y, parked.y + 50) << "climbing";
  EXPECT_NEAR(gone.z, parked.z, 1) << "straight along the runway";
  const float nose = world->Find(plane)->transform.eulerAngles().x;
  EXPECT_NEAR(nose, 347, 1) << "nose up";
}

}  // namespace
