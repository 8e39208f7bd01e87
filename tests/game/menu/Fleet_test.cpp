// Every ship a ship screen sells sails in its level: level 1 of each mode started with each
// ship of the fleet chosen, its help put away, and full ahead for two seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/app/Platform.h"
#include "engine/data/BuildSettings.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/ship/ShipController.h"
#include "game/state/StaticVariables.h"
#include "support/ClassFields.h"
#include "support/Frames.h"

using namespace harbour;

namespace {

struct Ship {
  bool transport;
  // Counted from 0, while the object names count from 1: index 0 of the cargo fleet is
  // TransportShip1.
  int index;  // SelectBus / SelectShip
};
// The test library finds this by argument type and uses it to show the ship in a failure instead
// of raw bytes.
void PrintTo(const Ship& s, std::ostream* os) { *os << (s.transport ? "cargo ship " : "passenger ship ") << s.index; }

class FleetSails : public ::testing::TestWithParam<Ship> {};

TEST_P(FleetSails, TheChosenShipIsTheOneInTheLevelAndItSails) {
  const Ship& s = GetParam();
  engine::BuildSettings::Load(HARBOUR_DEFAULT_ASSETS);
  engine::PrefStore::OpenInMemory();
  engine::PrefStore::SetInt("Transport", s.transport ? 1 : 0);
  // Exactly one mode is 1 and the other is written as 0, and the level numbers below follow the
  // same split, so the level starts in one mode only.
  engine::PrefStore::SetInt("Passenger", s.transport ? 0 : 1);
  engine::PrefStore::SetInt(s.transport ? "SelectBus" : "SelectShip", s.index);
  testing_support::ResetClassFields();
  StaticVariables::my_levelSelected = s.transport ? 1 : 0;
  StaticVariables::my_levelSelectedP = s.transport ? 0 : 1;
  auto world = std::make_unique<engine::World>(HARBOUR_DEFAULT_ASSETS);
  testing_support::InstallHeadlessPlatform(*world);
  world->StartScene(s.transport ? "Transport" : "Passengers");
  auto run = [&](double seconds) { testing_support::Run(*world, seconds); };
  run(1.5);
  // Each mode has its own help, so both names are tried and the one that is absent is passed over.
  for (const char* help : {"CraneHelpClose", "HelpTapArea"})
    if (engine::GameObject* o = world->Find(help))
      if (auto* b = o->GetComponent<engine::Button>()) b->Click();
  run(s.transport ? 8 : 0.5);  // the crane loads the cargo first
  engine::GameObject* ship = world->FindWithTag("Vehicle");
  ASSERT_NE(ship, nullptr);
  std::string name = std::string(s.transport ? "TransportShip" : "PassengerShip") + std::to_string(s.index + 1);
  EXPECT_EQ(ship->name, name);
  // Taken after the waiting time, so movement while the level settles or loads does not count as
  // sailing.
  engine::Vec3 from = ship->transform.position();
  world->input.QueueKey("1", true);
  run(2);
  world->input.QueueKey("1", false);
  // A straight-line distance in any direction: more than 5 units in 2 s, an average above 2.5
  // units per second.
  EXPECT_GT(glm::length(ship->transform.position() - from), 5) << name;
  // The world is destroyed before the store is closed, so its objects can still reach their
  // preferences while they go.
  world.reset();
  engine::PrefStore::Close();
}

// Two modes with ten ships each give 20 runs, and every run builds its own world.
std::vector<Ship> AllShips() {
  std::vector<Ship> out;
  for (bool transport : {true, false})
    for (int i = 0; i < 10; ++i) out.push_back({transport, i});
  return out;
}

// Test names have to be unique and plain, so they join mode and number: Cargo1 up to Passenger10.
INSTANTIATE_TEST_SUITE_P(EveryShip, FleetSails, ::testing::ValuesIn(AllShips()), [](const auto& info) {
  return std::string(info.param.transport ? "Cargo" : "Passenger") + std::to_string(info.param.index + 1);
});

}  // namespace
