// The ship's trigger handler and its docking sequences, on a tiny harbour in memory: the
// boarding and drop timelines, the win decision, the plain "DROP" volume and the stars.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Platform.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/level/GameManager.h"
#include "game/level/GameTimerHandler.h"
#include "game/menu/watchvideo.h"
#include "game/missions/CameViewManager.h"
#include "game/missions/PassengersInOut.h"
#include "game/missions/ShipResponse.h"
#include "game/ship/CameraFollow.h"
#include "game/ship/CraneCameraControl.h"
#include "game/ship/HullBob.h"
#include "game/ship/ShipController.h"
#include "game/state/StaticVariables.h"
#include "support/ClassFields.h"
#include "support/Frames.h"

using namespace harbour;
using engine::Vec3;

namespace {

using testing_support::kDt;

// A level with its manager, count-down, camera switch, the player's ship (door objects,
// hull, sounds) and two passengers at the pier.
struct Dock : ::testing::Test {
  std::filesystem::path assets = HARBOUR_DEFAULT_ASSETS;
  std::unique_ptr<engine::World> owned;
  engine::World* world = nullptr;
  GameManager* manager = nullptr;
  GameTimerHandler* timer = nullptr;
  CameraFollow* followCam = nullptr;
  CraneCameraControl* swipeCam = nullptr;
  engine::GameObject* ship = nullptr;
  engine::Rigidbody* body = nullptr;
  ShipResponse* response = nullptr;
  engine::GameObject* steering = nullptr;
  engine::GameObject* continuePage = nullptr;
  engine::GameObject* completePage = nullptr;
  engine::GameObject* gangway = nullptr;
  engine::GameObject* leaf = nullptr;
  HullBob* bob = nullptr;
  std::vector<engine::GameObject*> passengers;
  engine::AudioSource* starSound = nullptr;
  engine::AudioSource* doorSound = nullptr;
  engine::AudioSource* parkSound = nullptr;

  // Most tests use passenger mode, so this is the default. A test that needs another mode or a
  // clean scene calls Build again, which replaces this level completely.
  void SetUp() override { Build(true); }

  // Builds one complete level and steps it a single frame. It can run several times in one test,
  // and each run destroys the previous world, so any pointer or reference a test took from that
  // world must not be used afterwards.
  void Build(bool passengerMode) {
    // Static fields outlive a world, so they are reset first. The values assigned below would be
    // lost if this came after them.
    testing_support::ResetClassFields();
    engine::PrefStore::OpenInMemory();
    // Exactly one of the two mode keys is 1 after this pair, and the win delay and the door camera
    // of a drop depend on which. BothModeKeysSetCountAsTransport sets both on purpose.
    engine::PrefStore::SetInt("Passenger", passengerMode ? 1 : 0);
    engine::PrefStore::SetInt("Transport", passengerMode ? 0 : 1);
    StaticVariables::my_levelSelected = StaticVariables::my_levelSelectedP = 1;  // a goal of 2 stars
    ShipResponse::ClimbUP = ShipResponse::DropDown = true;  // left over: the ship's start clears them
    ShipResponse::Is_LevelComp = true;
    watchvideo::Ship.reset();
    passengers.clear();

    owned.reset();  // the old level goes first, as on a scene load
    // Assigning without the reset above would construct the new world while the old one was still
    // alive, because unique_ptr destroys its old object only after taking the new one.
    owned = std::make_unique<engine::World>(assets);
    world = owned.get();
    testing_support::InstallHeadlessPlatform(*world);

    manager = world->CreateObject("GameManager").AddComponent<GameManager>();
    steering = &world->CreateObject("SteerWheel");
    continuePage = &world->CreateObject("ContinuePage");
    completePage = &world->CreateObject("LevelComplete");
    manager->mySteer_Slider = {steering};
    manager->ContinuePage = continuePage;
    manager->LevelComplete_UI = completePage;
    continuePage->SetActive(false);
    completePage->SetActive(false);
    timer = world->CreateObject("Timer").AddComponent<GameTimerHandler>();
    timer->mf_LevelCompleteTimer = 1000;

    // The ship gets none of these sources assigned here. Its start is expected to fill its own
    // sound fields with them, so they must exist before the first frame.
    for (const char* name : {"Star_BGS", "Door_BGS", "Park_BGS"})
      world->CreateObject(name).AddComponent<engine::AudioSource>()->clip = "Door";
    starSound = world->Find("Star_BGS")->GetComponent<engine::AudioSource>();
    doorSound = world->Find("Door_BGS")->GetComponent<engine::AudioSource>();
    parkSound = world->Find("Park_BGS")->GetComponent<engine::AudioSource>();

    ship = &testing_support::AddPlayerShip(*world);
    ship->AddComponent<engine::BoxCollider>()->size = {2, 2, 6};
    body = ship->GetComponent<engine::Rigidbody>();
    auto& bobble = world->CreateObject("Bobble", ship);
    bob = bobble.AddComponent<HullBob>();
    gangway = &world->CreateObject("DoorSetup", ship);
    leaf = &world->CreateObject("DoorScale", ship);
    // These are the stowed poses that the door sequence must return to. The gangway starts with a
    // height scale of 0, is expected at 0.76 while open, and is back at 0 at the end of the
    // boarding test.
    gangway->transform.SetLocalPosition({-1.37f, 1.52f, -11.96f});
    gangway->transform.SetLocalScale({1, 0, 1});
    leaf->transform.SetLocalPosition({-1.36f, 0.74f, -12.0f});
    response = ship->AddComponent<ShipResponse>();
    response->DoorSetup = gangway;
    response->DoorScale = leaf;
    response->PassengersIndex = 1;

    auto& cams = world->CreateObject("Cameras");
    followCam = world->CreateObject("FollowCam", &cams).AddComponent<CameraFollow>();
    swipeCam = world->CreateObject("SwipeCam", &cams).AddComponent<CraneCameraControl>();
    auto* views = cams.AddComponent<CameViewManager>();
    views->view_Cam = followCam;
    views->Swipe_Cam = swipeCam;

    for (const char* name : {"Man", "Woman"}) {
      auto& p = world->CreateObject(name);
      p.tag = "Passenger";
      passengers.push_back(&p);
    }
    world->CreateObject("Passengers").AddComponent<PassengersInOut>();
    // The first frame lets the components start, which clears the leftover flags and finds the
    // parts. Anything they look up has to be in the world by now, and the static Instance used on
    // the next line must belong to this world.
    world->Frame(kDt);
    CameViewManager::Instance->DoorCloseCam();  // driving: the orbit camera is live
  }

  void Run(double seconds) { testing_support::Run(*world, seconds); }
  bool PassengersShown() const { return passengers[0]->activeSelf() && passengers[1]->activeSelf(); }
  // True only when the follow camera is on and the swipe camera is off. A false result therefore
  // means "not the door view" and does not by itself prove that the orbit camera is live.
  bool DoorCamera() const { return followCam->enabled() && !swipeCam->enabled(); }
  // Each CheckLevelComplete call counts one star, and the level chosen in Build asks for two. A
  // failing ASSERT leaves only this helper, so the calling test would carry on.
  void CollectAllStars() {
    manager->CheckLevelComplete();
    manager->CheckLevelComplete();
    ASSERT_TRUE(GameManager::AllStarsCollected);
  }
  // Adds a trigger box whose tag selects the reaction of the ship's handler. The ship has to be
  // moved into it afterwards, since the tests rely on the step in which it enters.
  engine::GameObject& Volume(const char* name, const char* tag, Vec3 at) {
    auto& o = world->CreateObject(name);
    o.tag = tag;
    o.transform.SetLocalPosition(at);
    o.AddComponent<engine::BoxCollider>()->isTrigger = true;
    return o;
  }
};

TEST_F(Dock, StartClearsTheLeftoverFlagsAndFindsItsParts) {
  EXPECT_EQ(ShipResponse::Instance, response);
  EXPECT_FALSE(ShipResponse::ClimbUP);
  EXPECT_FALSE(ShipResponse::DropDown);
  EXPECT_FALSE(ShipResponse::Is_LevelComp);
  EXPECT_EQ(response->Bobble.get(), &bob->gameObject());
  EXPECT_EQ(response->Star_BGS.get(), starSound);
  EXPECT_EQ(response->Door_BGS.get(), doorSound);
  EXPECT_EQ(response->Park_BGS.get(), parkSound);
}

// Times in this test count from the call, and most checks sit 0.1 s before or after a step. The
// Run lengths add up (0.8 + 0.3 = 1.1, + 0.8 = 1.9, and so on), so changing one shifts every later
// check.
TEST_F(Dock, BoardingRunsItsTimelineAndHandsTheShipBack) {
  steering->SetActive(false);  // the parking check has hidden the controls
  // Switched off beforehand so that finding it enabled at 9.1 s proves the closing door turned it
  // on.
  bob->SetEnabled(false);
  response->Call_PassengersToClimb();
  EXPECT_TRUE(ShipResponse::ClimbUP);
  EXPECT_TRUE(DoorCamera());
  Run(0.8);
  // The gangway and the leaf have already slid out along z, from about -12 to about -14.7, before
  // the door opens at 1 s.
  EXPECT_NEAR(glm::distance(gangway->transform.localPosition(), Vec3(-1.56f, 1.52f, -14.75f)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(leaf->transform.localPosition(), Vec3(-1.36f, 0.74f, -14.71f)), 0, 1e-4);
  EXPECT_FALSE(ShipController::shallowWater) << "the door opens at 1 s";
  Run(0.3);  // t + 1.1
  EXPECT_TRUE(ShipController::shallowWater);
  EXPECT_EQ(CameraFollow::camviewvalue, 4);
  EXPECT_FLOAT_EQ(gangway->transform.localScale().y, 0.76f);
  EXPECT_FALSE(ShipResponse::ClimbUP) << "the hiding is scheduled";
  Run(0.8);  // t + 1.9
  // The angle of the leftover rotation is compared instead of Euler angles, because different
  // angle triples can describe the same orientation.
  EXPECT_NEAR(glm::angle(leaf->transform.localRotation() * glm::inverse(engine::EulerToQuat({0, 90, -90}))), 0, 1e-3);
  EXPECT_TRUE(doorSound->played().empty());
  Run(0.2);  // t + 2.1
  EXPECT_EQ(doorSound->played().size(), 1u);
  Run(3.8);  // t + 5.9
  EXPECT_TRUE(PassengersShown());
  Run(0.2);  // t + 6.1
  EXPECT_FALSE(passengers[0]->activeSelf());
  EXPECT_FALSE(passengers[1]->activeSelf());
  Run(2.8);  // t + 8.9
  EXPECT_TRUE(body->isKinematic);
  // The close follows 8 s after the door opened at 1 s, so it falls at 9 s. Control returns about
  // 0.8 s later, which is why shallowWater is still true here and false at 9.9 s.
  Run(0.2);  // t + 9.1: the door closes, the ship floats and bobs
  EXPECT_FALSE(body->isKinematic);
  EXPECT_TRUE(bob->enabled());
  EXPECT_TRUE(ShipController::shallowWater);
  Run(0.8);  // t + 9.9
  EXPECT_FALSE(ShipController::shallowWater);
  EXPECT_TRUE(steering->activeSelf()) << "controls back";
  EXPECT_TRUE(GameManager::Is_DriveStart);
  EXPECT_FALSE(DoorCamera()) << "the orbit camera again";
  Run(1.5);
  EXPECT_NEAR(glm::distance(gangway->transform.localPosition(), Vec3(-1.37f, 1.52f, -11.96f)), 0, 1e-4);
  EXPECT_FLOAT_EQ(gangway->transform.localScale().y, 0);
  // Euler angles are read back in the range 0 to 360, so a roll of -1 appears as 359.
  EXPECT_NEAR(leaf->transform.localEulerAngles().z, 359, 1e-2) << "the leaf swings back to -1";
}

TEST_F(Dock, PassengerDropWithAllStarsWinsAfterThreeSecondsAndKeepsTheShipMoored) {
  steering->SetActive(false);  // the parking check has hidden the controls
  // The stars must be complete before the drop is called, because the win condition is not looked
  // at again during the wait.
  CollectAllStars();
  // The count is 1 only while the call runs. It is 0 again long before the win at 3 s, so the win
  // cannot depend on the count staying at 1.
  GameManager::PickUpPointsCount = 1;
  response->Call_PassengersToDrop();
  GameManager::PickUpPointsCount = 0;
  EXPECT_EQ(parkSound->played().size(), 1u);
  EXPECT_TRUE(timer->isTimerUpdate) << "the count-down is held";
  EXPECT_TRUE(DoorCamera());
  Run(1.1);  // passengers shown with the door opening
  EXPECT_TRUE(PassengersShown());
  // The flags stand the other way round from boarding, where ClimbUP is already false at this
  // time.
  EXPECT_TRUE(ShipResponse::ClimbUP);
  EXPECT_FALSE(ShipResponse::DropDown);
  Run(1.8);  // t + 2.9
  EXPECT_FALSE(StaticVariables::sv_levelComplete);
  Run(0.2);  // t + 3.1
  EXPECT_TRUE(StaticVariables::sv_levelComplete);
  EXPECT_TRUE(completePage->activeSelf());
  EXPECT_TRUE(body->isKinematic);
  // In boarding the passengers vanish 5 s after the door opens (1 + 5 = 6). A door step at 3 s
  // would hide them at 8 s, so checking at 8.1 s catches a hiding that was wrongly carried out.
  Run(5.0);  // t + 8.1, past the hiding the second door step schedules
  EXPECT_TRUE(PassengersShown()) << "set down at the destination, they stay on its pier";
  // Without a win, the door step at 3 s leads to a close at 3 + 8 = 11 s and a hand-back at 11.8
  // s. Waiting until 12.1 s shows that the win suppressed the hand-back and not merely that it was
  // still pending.
  Run(4.0);  // t + 12.1, after the door closed at t + 11 and the hand-back time
  EXPECT_TRUE(ShipController::shallowWater) << "a won level keeps its ship";
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(steering->activeSelf());
}

TEST_F(Dock, DropWithoutTheGoalsRunsTheDoorButNeverWins) {
  // Stars missing, or the goal met only after the drop began: the condition is read at the call.
  for (bool lateStars : {false, true}) {
    SCOPED_TRACE(lateStars ? "stars collected during the wait" : "stars missing");
    // Each pass needs its own level, since the drop leaves flags, passengers and collected stars
    // changed.
    Build(true);
    GameManager::PickUpPointsCount = 1;
    response->Call_PassengersToDrop();
    GameManager::PickUpPointsCount = 0;
    // No time has passed since the call, so the stars are complete for the whole wait and still
    // must not lead to a win.
    if (lateStars) CollectAllStars();
    Run(1.1);
    EXPECT_TRUE(PassengersShown());
    Run(10.8);  // t + 11.9: closed at t + 11, handed back at t + 11.8
    EXPECT_FALSE(StaticVariables::sv_levelComplete);
    EXPECT_FALSE(ShipController::shallowWater);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(PassengersShown()) << "ashore, and staying there";
  }
}

TEST_F(Dock, TransportDropWinsAfterOneSecondWithoutTheDoorCamera) {
  Build(false);
  CollectAllStars();
  GameManager::PickUpPointsCount = 1;
  response->Call_PassengersToDrop();
  GameManager::PickUpPointsCount = 0;
  EXPECT_FALSE(DoorCamera());
  Run(0.9);
  EXPECT_FALSE(StaticVariables::sv_levelComplete);
  Run(0.2);
  EXPECT_TRUE(StaticVariables::sv_levelComplete);
  EXPECT_TRUE(completePage->activeSelf());
}

TEST_F(Dock, BothModeKeysSetCountAsTransport) {
  // The keys change after the level has started in passenger mode. The drop has to read them when
  // it is called; a mode remembered from the start would switch to the door camera.
  engine::PrefStore::SetInt("Passenger", 1);
  engine::PrefStore::SetInt("Transport", 1);
  CollectAllStars();
  GameManager::PickUpPointsCount = 1;
  response->Call_PassengersToDrop();
  GameManager::PickUpPointsCount = 0;
  EXPECT_FALSE(DoorCamera());
  Run(1.1);
  EXPECT_TRUE(StaticVariables::sv_levelComplete) << "the transport win at 1 s, not a second one at 3 s";
}

// Only the latest DoorOpen decides when the door closes. The second call comes at 5 s, so the
// close moves from 8 s to 13 s; the checks at 12.9 s and 13.1 s lie on either side of it.
TEST_F(Dock, AnotherDoorOpenPushesTheCloseBack) {
  response->DoorOpen();
  Run(5);
  response->DoorOpen();
  Run(7.9);  // 12.9 s after the first: the first close would have run at 8 s
  EXPECT_TRUE(body->isKinematic);
  EXPECT_TRUE(ShipController::shallowWater);
  Run(0.2);
  EXPECT_FALSE(body->isKinematic) << "closed 8 s after the latest DoorOpen";
}

TEST_F(Dock, PlainDropVolumeOpensTheDoorAndShowsPassengersWithNoWin) {
  // With the stars complete, the absence of a win is due to the volume itself and not to a missing
  // goal.
  CollectAllStars();
  for (auto* p : passengers) p->SetActive(false);
  Volume("Quay", "DROP", {0, 0, 10});
  // The ship spends a moment outside the volume first, so the jump below counts as entering it.
  Run(0.1);
  ship->transform.SetPosition({0, 0, 10});
  Run(kDt);
  EXPECT_TRUE(ShipResponse::DropDown);
  EXPECT_TRUE(DoorCamera());
  EXPECT_FALSE(PassengersShown());
  Run(0.25);
  EXPECT_TRUE(PassengersShown());
  EXPECT_TRUE(ShipController::shallowWater);
  // Long enough for the close 8 s after the opening and the hand-back shortly after that.
  Run(12);
  EXPECT_FALSE(StaticVariables::sv_levelComplete);
  EXPECT_FALSE(ShipController::shallowWater) << "handed back after the door closed";
}

TEST_F(Dock, TouchingAnotherShipMarksTheLevelFailedOnly) {
  // This volume carries the tag but no Trig_LC, so only the ship's own handler reacts.
  // Hazards_test.cpp covers the component that opens the continue page.
  Volume("Ferry", "AI_SHIP", {0, 0, 10});
  Run(0.1);
  ship->transform.SetPosition({0, 0, 10});
  Run(0.1);
  EXPECT_TRUE(StaticVariables::sv_levelFailed);
  EXPECT_FALSE(continuePage->activeSelf());
  EXPECT_FALSE(ShipController::shallowWater);
}

TEST_F(Dock, StarEnteredByTwoCollidersCountsOnceAndRecordsTheRespawnPoint) {
  // A bow sensor inside the ship's own box: both enter the star in the same step.
  auto& bow = world->CreateObject("ShipFront", ship);
  bow.AddComponent<engine::BoxCollider>()->isTrigger = true;
  auto& star = Volume("Star1", "Ring", {0, 0, 20});
  Run(0.1);
  ship->transform.SetPosition({0, 0, 20});
  ship->transform.SetRotation(engine::EulerToQuat({0, 30, 0}));
  Run(kDt);
  EXPECT_EQ(engine::PrefStore::GetInt("CollectedRings"), 1);
  EXPECT_EQ(star.tag, "Star");
  EXPECT_EQ(watchvideo::ShipPosi, Vec3(0, 0, 20));
  EXPECT_NEAR(glm::angle(watchvideo::ShipRot * glm::inverse(engine::EulerToQuat({0, 30, 0}))), 0, 1e-4);
  EXPECT_EQ(watchvideo::Ship.get(), ship) << "a continue knows which ship to put back";
  EXPECT_EQ(starSound->played().size(), 1u);
  // The Ref becomes empty when the star is destroyed, whereas the plain reference would dangle.
  // That is why star itself is not used after the last wait.
  engine::Ref<engine::GameObject> starRef = &star;
  Run(0.6);
  EXPECT_NEAR(star.transform.localScale().x, 5, 1e-4);
  EXPECT_NEAR(star.transform.localScale().z, 1, 1e-4);
  EXPECT_GT(star.transform.localPosition().y, 0) << "rising";
  Run(1.5);
  EXPECT_FALSE(starRef) << "gone 2 s after the pick-up";
  EXPECT_EQ(engine::PrefStore::GetInt("CollectedRings"), 1);
}

TEST_F(Dock, StarEffectComesAndGoesAndAMissingOneIsHarmless) {
  // Without this resource the first half could not tell a missing effect from a broken one, so the
  // test stops here.
  ASSERT_TRUE(std::filesystem::exists(assets / "resources" / "Yellow_Stars.json"));
  Volume("Star1", "Ring", {0, 0, 20});
  Run(0.1);
  int before = int(world->objectCount());
  ship->transform.SetPosition({0, 0, 20});
  Run(kDt);
  EXPECT_GT(int(world->objectCount()), before) << "the effect was created";
  Run(0.6);
  // The star is removed only 2 s after the pick-up, so at 0.6 s it is still counted and the total
  // must match exactly.
  EXPECT_EQ(int(world->objectCount()), before) << "and removed after 0.5 s";

  // A harbour without the effect resource: the star still counts and nothing is thrown.
  auto empty = std::filesystem::temp_directory_path() / "harbour-no-effects";
  std::filesystem::create_directories(empty / "resources");
  assets = empty;
  Build(true);
  std::vector<std::string> warnings;
  // Installed after Build so that only warnings from the pick-ups are collected. The sink refers
  // to the local vector, so it is removed again before the test ends.
  engine::log::SetSink([&](engine::log::Level l, std::string_view, std::string_view m) {
    if (l == engine::log::Level::Warn) warnings.emplace_back(m);
  });
  // Two stars make the missing effect come up twice, which is what gives the limit of one warning
  // its meaning.
  Volume("Star1", "Ring", {0, 0, 20});
  Volume("Star2", "Ring", {0, 0, 40});
  Run(0.1);
  int count = int(world->objectCount());
  ship->transform.SetPosition({0, 0, 20});
  Run(0.1);
  ship->transform.SetPosition({0, 0, 40});
  EXPECT_NO_THROW(Run(0.1));
  EXPECT_EQ(int(world->objectCount()), count) << "no effect, and the stars are still rising";
  engine::log::SetSink({});
  EXPECT_EQ(engine::PrefStore::GetInt("CollectedRings"), 2);
  EXPECT_TRUE(GameManager::AllStarsCollected);
  EXPECT_LE(warnings.size(), 1u) << "reported at most once";
}

}  // namespace
