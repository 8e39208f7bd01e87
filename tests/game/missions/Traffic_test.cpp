// Traffic on the real level scenes: trucks and cars driving the quay road on their wheels,
// stopping for what is in front of them and leaving the road when they stay stopped; ships
// that wait for the player, shuttle between turn markers and sail their routes, and never
// sail through the player's ship or each other.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "engine/data/BuildSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "game/missions/AICarScript.h"
#include "game/missions/AIWayPointMovement.h"
#include "game/missions/StraightVehicle.h"
#include "game/missions/Trig_LC.h"
#include "game/missions/checkForRendering1.h"
#include "game/missions/wheelalign.h"
#include "game/scenes/SceneNames.h"
#include "game/ship/ShipController.h"
#include "game/state/StaticVariables.h"
#include "support/ClassFields.h"
#include "support/Frames.h"

using engine::Vec3;
using harbour::AICarScript;
using harbour::StaticVariables;

namespace {

using testing_support::kDt;

class Traffic : public ::testing::Test {
 public:
  std::unique_ptr<engine::World> world;

  void Boot(const char* scene, bool transport, int level = 1) {
    testing_support::ResetClassFields();
    engine::BuildSettings::Load(HARBOUR_DEFAULT_ASSETS);
    engine::PrefStore::OpenInMemory();
    engine::PrefStore::SetInt("a", 10);
    engine::PrefStore::SetInt("aa", 10);
    engine::PrefStore::SetInt("Transport", transport ? 1 : 0);
    engine::PrefStore::SetInt("Passenger", transport ? 0 : 1);
    StaticVariables::my_levelSelected = transport ? level : 0;
    StaticVariables::my_levelSelectedP = transport ? 0 : level;
    world = std::make_unique<engine::World>(HARBOUR_DEFAULT_ASSETS);
    testing_support::InstallHeadlessPlatform(*world);
    world->StartScene(scene);
    Run(0.1);
  }
  void TearDown() override {
    world.reset();
    engine::PrefStore::Close();
    testing_support::ResetClassFields();  // class-wide fields outlive the test, as they outlive a scene
  }
  void Run(double seconds, const std::function<void()>& eachFrame = {}) {
    for (int i = 0; i < int(std::lround(seconds / kDt)); ++i) {
      world->Frame(kDt);
      if (eachFrame) eachFrame();
    }
  }
  engine::GameObject& Find(const char* path) {
    engine::GameObject* o = world->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
};

engine::Rigidbody& BodyOf(engine::GameObject& o) { return *o.GetComponent<engine::Rigidbody>(); }

// The player's ship, put somewhere by hand and kept there.
engine::GameObject& PlaceShip(engine::World& world, Vec3 at, float heading = 0) {
  engine::GameObject& ship = *world.FindWithTag("Vehicle");
  if (auto* c = ship.GetComponent<harbour::ShipController>()) c->SetEnabled(false);
  BodyOf(ship).Teleport(at, engine::AngleAxis(heading, engine::kUp));
  return ship;
}

TEST_F(Traffic, AWaitingShipSailsOnlyOnceThePlayerEntersItsVolume) {
  Boot("Transport", true);
  auto& ship = Find("TransportLevel1/Traffic/WaitingShip/Ship");
  const Vec3 moored = ship.transform.position();
  Run(8);
  EXPECT_TRUE(BodyOf(ship).isKinematic);
  EXPECT_LT(glm::distance(ship.transform.position(), moored), 0.01f);

  PlaceShip(*world, Find("TransportLevel1/Traffic/WaitingShip/StartVolume").transform.position());
  Run(10);
  EXPECT_FALSE(BodyOf(ship).isKinematic);
  EXPECT_LT(ship.transform.position().z, moored.z - 30);  // off along its route, south
  // At the end of its route it lies still.
  Run(40);
  const Vec3 end = Find("TransportLevel1/Traffic/WaitingShip/Route/Wp1").transform.position();
  EXPECT_LT(glm::distance(ship.transform.position(), end), 15);
  EXPECT_LT(glm::length(BodyOf(ship).velocity()), 0.01f);
}

TEST_F(Traffic, AShuttleTurnsAtItsMarkersShortOfItsEnds) {
  Boot("Transport", true);
  auto& ferry = Find("TransportLevel1/Traffic/EastFerry/Ferry");
  auto* shuttle = ferry.GetComponent<harbour::StraightVehicle>();
  const Vec3 initial = Find("TransportLevel1/Traffic/EastFerry/Initial").transform.position();
  const Vec3 final = Find("TransportLevel1/Traffic/EastFerry/Final").transform.position();
  std::vector<bool> legs{shuttle->GO};
  float nearestInitial = 1e9f, nearestFinal = 1e9f;
  Run(130, [&] {
    if (shuttle->GO != legs.back()) legs.push_back(shuttle->GO);
    const float heading = ferry.transform.eulerAngles().y;
    EXPECT_NEAR(heading, shuttle->GO ? 166 : 346.4f, 0.1f);
    nearestFinal = std::min(nearestFinal, glm::distance(ferry.transform.position(), final));
    if (legs.size() > 1) nearestInitial = std::min(nearestInitial, glm::distance(ferry.transform.position(), initial));
  });
  // Out, back, out, back...: at least two turns each way.
  ASSERT_GE(legs.size(), 5u);
  for (size_t i = 0; i < legs.size(); ++i) EXPECT_EQ(legs[i], i % 2 == 1);
  EXPECT_GT(nearestFinal, 10);
  EXPECT_GT(nearestInitial, 10);
}

TEST_F(Traffic, AShipOfTheTrafficStopsAgainstThePlayersShipAndTheContactFailsTheLevel) {
  Boot("Transport", true);
  auto& boat = Find("TransportLevel1/Traffic/Sailboat/Boat");
  // Right in the sailboat's way along its first leg, east of it.
  auto& player = PlaceShip(*world, boat.transform.position() + Vec3(30, 0, 0), 0);
  const float start = glm::distance(boat.transform.position(), player.transform.position());
  float nearest = start;
  Run(20, [&] { nearest = std::min(nearest, glm::distance(boat.transform.position(), player.transform.position())); });
  // The hulls (7 and 6.4 m wide) meet side to bow; neither passes into the other.
  EXPECT_GT(nearest, 3.5f + 9.5f - 0.5f);
  EXPECT_TRUE(harbour::Trig_LC::IsHit);
  EXPECT_TRUE(StaticVariables::sv_levelFailed);
  EXPECT_TRUE(BodyOf(boat).isKinematic);  // held where it struck
}

TEST_F(Traffic, TrafficShipsStopAgainstEachOther) {
  Boot("Transport", true);
  auto& boat = Find("TransportLevel1/Traffic/Sailboat/Boat");
  auto& ferry = Find("TransportLevel1/Traffic/EastFerry/Ferry");
  // The ferry lies in the sailboat's way, held there.
  BodyOf(ferry).SetKinematic(true);
  BodyOf(ferry).Teleport(boat.transform.position() + Vec3(30, 0, 0), ferry.transform.rotation());
  float nearest = 1e9f;
  Run(20, [&] { nearest = std::min(nearest, glm::distance(boat.transform.position(), ferry.transform.position())); });
  EXPECT_GT(nearest, 3.5f + 9.5f - 0.5f);
  EXPECT_FALSE(harbour::Trig_LC::IsHit);
}

// ---------------------------------------------------------------- road traffic

struct Wheels {
  std::vector<engine::WheelCollider*> colliders;
  std::vector<engine::GameObject*> visible;
};

Wheels WheelsOf(engine::GameObject& body) {
  Wheels w;
  for (auto* a : body.GetComponentsInChildren<harbour::wheelalign>()) {
    w.visible.push_back(&a->gameObject());
    w.colliders.push_back(a->corresponding.get());
  }
  return w;
}

TEST_F(Traffic, ATruckDrivesItsLoopOnItsWheels) {
  Boot("Transport", true);
  auto& truck = Find("RoadTraffic/QuayTruck0/Body");
  auto* driver = truck.GetComponent<AICarScript>();
  const Wheels wheels = WheelsOf(truck);
  ASSERT_EQ(wheels.visible.size(), 4u);
  std::set<int> passed;
  std::vector<int> gears{driver->CurrentGear};
  int frames = 0, grounded = 0;
  double spin = 0, expectedSpin = 0;
  float lowest = 1e9f, highest = -1e9f;
  Run(80, [&] {
    ++frames;
    passed.insert(driver->currentWaypoint);
    if (driver->CurrentGear != gears.back()) gears.push_back(driver->CurrentGear);
    const float y = truck.transform.position().y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
    for (size_t i = 0; i < 4; ++i) {
      engine::WheelCollider& c = *wheels.colliders[i];
      if (!c.isGrounded()) continue;
      ++grounded;
      // The tyre sits on the ground the collider found.
      EXPECT_NEAR(glm::distance(wheels.visible[i]->transform.position(), c.groundPoint()), c.radius, 0.01f);
    }
    expectedSpin += wheels.colliders[0]->rpm() * 6 * kDt;
  });
  spin = wheels.visible[0]->GetComponent<harbour::wheelalign>()->rotationvalue;
  EXPECT_EQ(passed.size(), driver->waypoints.size()) << "every waypoint of the loop";
  EXPECT_GT(grounded, frames * 4 * 0.98);
  EXPECT_GT(lowest, 2.4f + 0.8f);  // on its wheels above the quay, never on its belly
  EXPECT_LT(highest, 2.4f + 1.2f);
  // The wheel turned as the collider rolled: a speed of ~6 m/s is ~110 turns a minute.
  EXPECT_NEAR(engine::Repeat360(float(expectedSpin)), spin, 1.0f);
  EXPECT_GT(expectedSpin, 360 * 100);
  // Up through the gears from a standing start.
  ASSERT_GE(gears.size(), 3u);
  for (size_t i = 1; i < gears.size(); ++i) EXPECT_GT(gears[i], gears[i - 1]);
}

// A vehicle stopped by what is in front of it drives on when the way clears, and leaves the
// road when it stays stopped for 10 s.
TEST_F(Traffic, ARoadVehicleStopsForWhatIsInFrontAndLeavesWhenItStaysBlocked) {
  struct Case {
    const char* blocker;
    double seconds;
    bool removed;
  } cases[] = {{"ship", 9, false}, {"ship", 10.5, true}, {"car", 9, false}, {"car", 10.5, true}, {"long", 9, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.blocker) + " for " + std::to_string(c.seconds) + " s");
    Boot("Transport", true);
    auto& group = Find("RoadTraffic/QuayTruck0");
    auto& truck = Find("RoadTraffic/QuayTruck0/Body");
    auto* driver = truck.GetComponent<AICarScript>();
    Run(6);  // up to speed along the quay
    ASSERT_FALSE(BodyOf(truck).isKinematic);
    const int topGear = driver->CurrentGear;
    // Something 30 m ahead in its lane, standing at the height the truck looks at.
    Vec3 ahead = truck.transform.position() + truck.transform.forward() * 30.0f;
    engine::GameObject* blocker = nullptr;
    if (std::string(c.blocker) == "ship") {
      blocker = &PlaceShip(*world, ahead - Vec3(0, 2, 0), 90);
    } else if (std::string(c.blocker) == "long") {
      // A trailer 120 m long whose middle is 90 m ahead, out of sight, and whose end is 30 m
      // ahead, in it: what the truck sees is its shape, not where its object stands.
      blocker = &world->CreateObject("Trailer");
      blocker->layer = *engine::layers::Find("Traffic");
      blocker->tag = harbour::tags::kAiCars;
      blocker->AddComponent<engine::Rigidbody>()->isKinematic = true;
      blocker->AddComponent<engine::BoxCollider>()->size = {3, 3, 40};
      blocker->transform.SetPositionAndRotation(ahead + truck.transform.forward() * 60.0f, truck.transform.rotation());
      blocker->transform.SetLocalScale({1, 1, 3});
    } else {
      blocker = &Find("RoadTraffic/QuayCar0/Body");
      blocker->GetComponent<harbour::checkForRendering1>()->SetEnabled(false);
      blocker->GetComponent<AICarScript>()->SetEnabled(false);
      BodyOf(*blocker).SetKinematic(true);
      BodyOf(*blocker).Teleport(ahead - Vec3(0, 0.4f, 0), truck.transform.rotation());
    }
    Run(0.5);
    EXPECT_TRUE(BodyOf(truck).isKinematic);
    EXPECT_FALSE(driver->enabled());
    const Vec3 stoppedAt = truck.transform.position();
    Run(c.seconds - 0.5);
    EXPECT_EQ(truck.transform.position(), stoppedAt);
    BodyOf(*blocker).Teleport(Vec3(0, -50, 0), blocker->transform.rotation());  // out of the way
    std::vector<int> gears{driver->CurrentGear};
    Run(8, [&] {
      if (driver->CurrentGear != gears.back()) gears.push_back(driver->CurrentGear);
    });
    EXPECT_EQ(group.activeSelf(), !c.removed);
    if (c.removed) continue;
    EXPECT_FALSE(BodyOf(truck).isKinematic);
    EXPECT_GT(glm::distance(truck.transform.position(), stoppedAt), 20);
    // From a standstill in its top gear: down to the lowest, then up again.
    ASSERT_GE(gears.size(), 3u);
    EXPECT_EQ(gears.front(), topGear);
    EXPECT_LT(gears[1], gears[0]);
    EXPECT_GT(gears.back(), gears[1]);
  }
}

}  // namespace
