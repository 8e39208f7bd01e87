// The piers' parking checks on a tiny harbour in memory: a ship with bow and stern sensors
// moved by hand between frames, and a pier volume with its check.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/Platform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/level/GameManager.h"
#include "game/missions/AIWayPointMovement.h"
#include "game/missions/ParkArea.h"
#include "game/missions/ParkAtDrop.h"
#include "game/missions/ParkAtPickUp.h"
#include "game/missions/PassengersInOut.h"
#include "game/missions/ShipResponse.h"
#include "game/ship/GearSystem.h"
#include "game/ship/HullBob.h"
#include "game/ship/ShipController.h"
#include "game/state/StaticVariables.h"
#include "support/ClassFields.h"
#include "support/Frames.h"

using namespace harbour;
using engine::Vec3;

namespace {

using testing_support::kDt;
// A ship centred at 44.5 has its sensors at 47 and 42, so the bow is inside and the stern outside;
// at 50 they are at 52.5 and 47.5, both inside. The tests pick their positions from this sum.
constexpr float kPierZ = 50;  // the pier's box spans z 46..54; the sensors sit 2.5 ahead and astern

// Puts together a level small enough to step by hand. The world owns every object, so the raw
// pointers hold only while their object lives; a test that expects the pier to be destroyed must
// watch it through a Ref. SetUp leaves the pier out, and each test adds the one it needs with
// Build.
struct Pier : ::testing::Test {
  engine::World world{HARBOUR_DEFAULT_ASSETS};
  GameManager* manager = nullptr;
  engine::GameObject* steering = nullptr;
  engine::GameObject* continuePage = nullptr;
  engine::GameObject* ship = nullptr;
  engine::Rigidbody* body = nullptr;
  ShipResponse* response = nullptr;
  HullBob* bob = nullptr;
  engine::Slider* lever = nullptr;
  engine::GameObject* charsIn = nullptr;
  engine::GameObject* charsOut = nullptr;
  // Index 0 is the man under CharsIn and index 1 the man under CharsOut, following the order of
  // the loop that fills it.
  std::vector<AIWayPointMovement*> walkers;
  engine::GameObject* panel = nullptr;
  engine::Image* bar = nullptr;
  engine::GameObject* pier = nullptr;

  // Statics outlive a test, so they are reset before anything is built. The preferences must be
  // open before Mode writes to them, and the mode and level are set before the manager and the
  // ship's components exist.
  void SetUp() override {
    testing_support::ResetClassFields();
    engine::PrefStore::OpenInMemory();
    Mode(true);
    StaticVariables::my_levelSelectedP = StaticVariables::my_levelSelected = 1;  // 2 stars
    testing_support::InstallHeadlessPlatform(world);

    manager = world.CreateObject("GameManager").AddComponent<GameManager>();
    steering = &world.CreateObject("SteerWheel");
    continuePage = &world.CreateObject("ContinuePage");
    manager->mySteer_Slider = {steering};
    manager->ContinuePage = continuePage;
    continuePage->SetActive(false);
    auto& gear = world.CreateObject("GearLever");
    gear.tag = "GearBox";
    lever = gear.AddComponent<engine::Slider>();
    lever->maxValue = 3;
    lever->wholeNumbers = true;
    world.CreateObject("Gears").AddComponent<GearSystem>();

    ship = &testing_support::AddPlayerShip(world);
    body = ship->GetComponent<engine::Rigidbody>();
    // Both sensors are children of the ship, so moving the ship carries them along, 2.5 either
    // side of its centre. Their names matter: the parking area test has to rename them.
    for (auto [name, z] : {std::pair{"ShipFront", 2.5f}, std::pair{"ShipBack", -2.5f}}) {
      auto& sensor = world.CreateObject(name, ship);
      sensor.transform.SetLocalPosition({0, 0, z});
      sensor.AddComponent<engine::BoxCollider>()->isTrigger = true;
    }
    bob = world.CreateObject("Bobble", ship).AddComponent<HullBob>();
    response = ship->AddComponent<ShipResponse>();
    response->PassengersIndex = 1;

    charsIn = &world.CreateObject("CharsIn");
    charsOut = &world.CreateObject("CharsOut");
    response->CharsIn = charsIn;
    response->CharsOut = charsOut;
    for (auto* group : {charsIn, charsOut}) {
      auto& p = world.CreateObject("Man", group);
      p.tag = "Passenger";
      walkers.push_back(p.AddComponent<AIWayPointMovement>());
    }
    world.CreateObject("Passengers").AddComponent<PassengersInOut>();
    charsIn->SetActive(false);

    panel = &world.CreateObject("ParkCheck_UI");
    bar = world.CreateObject("ProgressBar", panel).AddComponent<engine::Image>();
    bar->fillAmount = 0;
    world.Frame(kDt);  // the level has started
  }

  // Writes both keys as opposites, so switching mode leaves no stale 1 behind from the other one.
  void Mode(bool passenger) {
    engine::PrefStore::SetInt("Passenger", passenger ? 1 : 0);
    engine::PrefStore::SetInt("Transport", passenger ? 0 : 1);
  }
  // Adds the pier with the check under test. SetUp has already run a frame, so the short run here
  // gives the new check its own start before the ship arrives; the drop check's panel is expected
  // to be hidden by then.
  template <class T>
  T* Build() {
    pier = &world.CreateObject("Pier");
    pier->transform.SetLocalPosition({0, 0, kPierZ});
    pier->transform.SetLocalScale({4, 4, 8});
    pier->AddComponent<engine::BoxCollider>()->isTrigger = true;
    pier->AddComponent<engine::MeshRenderer>();
    T* check = pier->AddComponent<T>();
    Run(0.1);
    return check;
  }
  // Two frames: at least one physics step sees the ship there.
  void ShipAt(float z) {
    // This is a jump, not a voyage: the places between the old and new position are not passed
    // through, so a test chooses exactly which sensors enter or leave.
    ship->transform.SetPosition({0, 0, z});
    world.Frame(kDt);
    world.Frame(kDt);
  }
  void Run(double seconds) { testing_support::Run(world, seconds); }
  // True only when both men walk. Its negation would still allow one of them to be walking, so a
  // test that wants neither must look at the two flags itself.
  bool Walking() const { return walkers[0]->mb_IsStart && walkers[1]->mb_IsStart; }
  // Each call to CheckLevelComplete counts one star. The level set up here has two, so false
  // leaves one missing.
  void Stars(bool all) {
    manager->CheckLevelComplete();
    if (all) manager->CheckLevelComplete();
  }
};

// --- pick-up

TEST_F(Pier, PickUpParksWhenTheSecondSensorEntersAndFreezesTheShipLater) {
  auto* check = Build<ParkAtPickUp>();
  body->SetKinematic(false);
  ShipAt(kPierZ - 5.5f);  // bow inside only
  EXPECT_TRUE(check->ShipFront);
  EXPECT_FALSE(check->ShipBack);
  EXPECT_FALSE(ShipResponse::ClimbUP) << "one sensor is not parked";
  ShipAt(kPierZ);
  EXPECT_TRUE(ShipResponse::ClimbUP) << "boarding started";
  EXPECT_FALSE(steering->activeSelf());
  EXPECT_FALSE(bob->enabled());
  EXPECT_TRUE(charsIn->activeSelf());
  EXPECT_FALSE(charsOut->activeSelf());
  EXPECT_TRUE(Walking());
  EXPECT_FALSE(pier->GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_FALSE(pier->GetComponent<engine::BoxCollider>()->enabled());
  // 2.4 s and then 0.2 s more put the expected 2.5 s between the two looks, so freezing too early
  // fails as well as too late.
  Run(2.4);
  EXPECT_FALSE(body->isKinematic);
  Run(0.2);
  EXPECT_TRUE(body->isKinematic) << "frozen 2.5 s after parking";
}

TEST_F(Pier, PickUpNeverChecksAgainAndLeavingClearsTheSensors) {
  auto* check = Build<ParkAtPickUp>();
  ShipAt(kPierZ - 5.5f);
  ShipAt(kPierZ - 20);
  EXPECT_FALSE(check->ShipFront) << "the bow left";
  ShipAt(kPierZ);
  ASSERT_TRUE(ShipResponse::ClimbUP);
  // Cleared by hand so that a true value at the end could come only from a second parking.
  ShipResponse::ClimbUP = false;
  ShipAt(kPierZ - 20);
  ShipAt(kPierZ);
  EXPECT_FALSE(ShipResponse::ClimbUP) << "the pier has stopped sensing";
}

TEST_F(Pier, TransportPiersLeaveThePassengersAlone) {
  Mode(false);
  Build<ParkAtPickUp>();
  // Taken before the ship arrives, so the test asks for no change rather than for a particular
  // starting state.
  const bool inShown = charsIn->activeSelf(), outShown = charsOut->activeSelf();
  ShipAt(kPierZ);
  EXPECT_TRUE(ShipResponse::ClimbUP);
  EXPECT_EQ(charsIn->activeSelf(), inShown);
  EXPECT_EQ(charsOut->activeSelf(), outShown);
  EXPECT_FALSE(walkers[0]->mb_IsStart || walkers[1]->mb_IsStart);
}

// --- destination

TEST_F(Pier, DropBarShowsWhichSensorsAreInside) {
  Build<ParkAtDrop>();
  engine::Ref<engine::GameObject> alive = pier;
  EXPECT_FALSE(panel->activeSelf()) << "hidden until the ship arrives";
  // At 44.5 the bow alone gives a quarter, at 55.5 the stern alone (53) gives a half, and at 50
  // both fill the bar. The full case comes last and is not run on, since a second with both inside
  // would be a parking.
  struct Case {
    float z;
    float fill;
  } cases[] = {{kPierZ - 5.5f, 0.25f}, {kPierZ + 5.5f, 0.5f}, {kPierZ, 1}};
  for (auto c : cases) {
    SCOPED_TRACE(c.z);
    ShipAt(kPierZ - 30);
    EXPECT_FALSE(panel->activeSelf()) << "both out: hidden again";
    EXPECT_EQ(bar->fillAmount, 0);
    ShipAt(c.z);
    Run(0.05);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(bar->fillAmount, c.fill);
    if (c.fill < 1) {
      Run(1.2);
      EXPECT_TRUE(alive) << "one sensor never parks";
      EXPECT_EQ(GameManager::PickUpPointsCount, 0);
    }
  }
}

TEST_F(Pier, AnotherColliderShowsThePanelWithoutFilling) {
  Build<ParkAtDrop>();
  auto& ferry = world.CreateObject("Ferry");
  ferry.transform.SetLocalPosition({0, 0, kPierZ});
  // It has a body and a solid collider, unlike the still cue in the next test, and this is enough
  // to bring up the panel. It is neither sensor, so the bar stays empty.
  ferry.AddComponent<engine::Rigidbody>()->isKinematic = true;
  ferry.AddComponent<engine::BoxCollider>();
  Run(0.1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(bar->fillAmount, 0);
  Run(1.5);
  EXPECT_EQ(GameManager::PickUpPointsCount, 0);
  EXPECT_FALSE(ShipController::shallowWater);
}

TEST_F(Pier, AStillTriggerVolumeAcrossThePierShowsNoPanel) {
  // A decoration's cue laid across the water overlaps the parking volume all level long.
  Build<ParkAtDrop>();
  auto& cue = world.CreateObject("Cue");
  cue.transform.SetLocalPosition({0, 0, kPierZ});
  cue.AddComponent<engine::BoxCollider>()->isTrigger = true;
  Run(0.5);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(bar->fillAmount, 0);
}

TEST_F(Pier, OnlyTheStateAtTheCheckCounts) {
  // Both in, then the stern backs out before the second is up: each check due finds a
  // flag clear and hides the panel; the bow still inside shows it again on the next step.
  Build<ParkAtDrop>();
  engine::Ref<engine::GameObject> alive = pier;
  ShipAt(kPierZ);
  Run(0.3);
  ShipAt(kPierZ - 5.5f);
  Run(0.6);
  bool hiddenOnce = false;
  // Looks after every frame, because the panel is hidden only briefly before the bow brings it
  // back; a single look at the end would miss it.
  for (int i = 0; i < 30; ++i) {
    world.Frame(kDt);
    hiddenOnce = hiddenOnce || !panel->activeSelf();
  }
  EXPECT_TRUE(hiddenOnce) << "a failing check hides the panel";
  Run(0.5);  // every pending check has run
  EXPECT_TRUE(panel->activeSelf()) << "shown again for the bow";
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
  EXPECT_TRUE(alive) << "not parked";
  EXPECT_FALSE(ShipController::shallowWater);

  // A sensor that leaves and comes back within the second still parks.
  Stars(true);
  ShipAt(kPierZ);
  Run(0.3);
  // Less than a second passes after the return, so the parking must come from a check already
  // pending when the stern left.
  ShipAt(kPierZ - 5.5f);
  ShipAt(kPierZ);
  Run(0.8);
  EXPECT_FALSE(alive) << "parked and gone";
}

TEST_F(Pier, DropWithAllStarsParksWinsAndLetsThePassengersOff) {
  Stars(true);
  Build<ParkAtDrop>();
  // Moved off neutral first, so the 2 read after parking shows that the parking set it.
  lever->SetValue(0);
  body->SetKinematic(false);
  engine::Ref<engine::GameObject> alive = pier;
  ShipAt(kPierZ);
  Run(0.9);
  EXPECT_TRUE(alive);
  Run(0.2);  // the check
  ASSERT_FALSE(alive);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(panel->transform.localScale(), Vec3(0));
  EXPECT_EQ(GameManager::PickUpPointsCount, 0) << "back to 0 when the check ends";
  EXPECT_EQ(lever->value, 2) << "neutral";
  EXPECT_TRUE(ShipController::shallowWater) << "the brake takes the last of the way off";
  EXPECT_FALSE(body->isKinematic) << "eased to rest, not stopped dead";
  EXPECT_FALSE(steering->activeSelf());
  EXPECT_FALSE(charsIn->activeSelf());
  EXPECT_TRUE(charsOut->activeSelf());
  EXPECT_TRUE(Walking());
  EXPECT_FALSE(continuePage->activeSelf());
  Run(2.8);  // 2.9 s after the check
  EXPECT_FALSE(StaticVariables::sv_levelComplete);
  Run(0.2);
  EXPECT_TRUE(StaticVariables::sv_levelComplete) << "the win 3 s after the check";
  EXPECT_TRUE(body->isKinematic) << "held at the pier by then";
  Run(6);
  EXPECT_TRUE(walkers[1]->gameObject().activeSelf()) << "set down at the destination, they stay on its pier";
}

TEST_F(Pier, DropWithoutAllStarsOffersTheContinuePage) {
  Stars(false);
  Build<ParkAtDrop>();
  ShipAt(kPierZ);
  Run(1.2);
  EXPECT_TRUE(continuePage->activeSelf());
  EXPECT_EQ(GameManager::PickUpPointsCount, 0);
  EXPECT_TRUE(Walking()) << "the passengers still leave the ship";
  EXPECT_TRUE(ShipController::shallowWater);
  // Longer than the 3 s a win takes to arrive, so a win wrongly started at the check would show.
  Run(4);
  EXPECT_FALSE(StaticVariables::sv_levelComplete);
}

// --- the plain parking area

TEST_F(Pier, ParkAreaFreezesTheVehicleTwoSecondsAfterBothSensorsEntered) {
  // The parking area answers to other sensor names than the piers do, so the same ship serves once
  // its two sensors are renamed.
  ship->FindChild("ShipFront")->name = "TrailerBack";
  ship->FindChild("ShipBack")->name = "CarBack";
  body->SetKinematic(false);
  auto* area = Build<ParkArea>();
  ShipAt(kPierZ);
  // 1.9 s and then 0.2 s more bracket the two seconds.
  Run(1.9);
  EXPECT_TRUE(area->truckFront && area->truckBack);
  EXPECT_FALSE(body->isKinematic);
  Run(0.2);
  EXPECT_TRUE(body->isKinematic);
  auto* box = pier->GetComponent<engine::BoxCollider>();
  EXPECT_FALSE(box->isTrigger);
  EXPECT_FALSE(box->enabled());
}

}  // namespace
