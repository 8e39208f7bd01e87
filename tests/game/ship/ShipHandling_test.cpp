// The wheel, the controller's stops and the cameras, each on a tiny scene in memory.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/ship/CameraFollow.h"
#include "game/ship/CraneCameraControl.h"
#include "game/ship/GameShip.h"
#include "game/ship/ShipController.h"
#include "game/ship/SteeringWheel.h"
#include "support/ClassFields.h"
#include "support/Frames.h"

using namespace harbour;
using engine::Vec2;
using engine::Vec3;

namespace {

using testing_support::kDt;

// The wheel is expected to turn back at 300 degrees a second, which is 5 degrees per frame of 1/60
// s, so 700 degrees take 140 frames.
TEST(SteeringWheel, ReleasedAtFullLockReturnsToExactlyZeroInTime) {
  engine::World world;
  auto* wheel = world.CreateObject("Wheel").AddComponent<SteeringWheel>();
  world.Frame(kDt);
  wheel->wheelAngle = 700;
  int frames = 0;
  // The cap of 1000 frames ends the loop if the angle never lands on exactly zero, so the test
  // fails instead of hanging.
  while (wheel->wheelAngle != 0 && frames < 1000) {
    world.Frame(kDt);
    ++frames;
  }
  EXPECT_EQ(wheel->wheelAngle, 0.0f);
  EXPECT_EQ(frames, int(std::ceil(700.0 / 300.0 / kDt)));
}

TEST(SteeringWheel, DeadZoneKeepsTheAngleButRemembersTheFinger) {
  engine::World world;
  auto* wheel = world.CreateObject("Wheel").AddComponent<SteeringWheel>();
  world.Frame(kDt);
  wheel->centerPoint = {200, 200};
  auto at = [](float x, float y) { return engine::PointerData{{x, y}, {x, y}, {0, 0}, 0}; };
  wheel->PressEvent(at(200, 100));  // straight up: angle 0
  wheel->DragEvent(at(215, 195));   // inside 20 px: no turn
  EXPECT_EQ(wheel->wheelAngle, 0);
  // Screen y grows downwards, so the finger is 15 px right of the centre and 5 px above it: about
  // 15.8 px away, and atan2(15, 5) = 71.57 degrees clockwise from straight up.
  float remembered = glm::degrees(std::atan2(15.0f, 5.0f));
  EXPECT_NEAR(wheel->wheelPrevAngle, remembered, 1e-3) << "the finger's angle is still taken";
  wheel->DragEvent(at(300, 200));  // out to the right, 90 degrees from up: turns from there
  // The turn counts from the remembered 71.57 degrees and gives 18.43. Had the dead zone dropped
  // the finger's angle, it would count from the press at 0 and give 90.
  EXPECT_NEAR(wheel->wheelAngle, 90 - remembered, 1e-3);
  // Each round passes bottom, left, top and right. Quarter turns stay well under 180 degrees, so
  // the direction between two events is never ambiguous, and 40 rounds ask for 14400 degrees in
  // all.
  for (int i = 0; i < 40; ++i) {  // circling clockwise many times holds at the limit
    wheel->DragEvent(at(200, 400));
    wheel->DragEvent(at(100, 200));
    wheel->DragEvent(at(200, 0));
    wheel->DragEvent(at(300, 200));
  }
  EXPECT_EQ(wheel->GetClampedValue(), 1.0f);
}

struct ShipFixture : ::testing::Test {
  engine::World world;
  engine::GameObject* ship = nullptr;
  ShipController* controller = nullptr;
  void SetUp() override {
    // The ship's speed and the shallow water flag are static members of ShipController, so without
    // this a ship stopped in one test would still be stopped in the next.
    testing_support::ResetClassFields();
    world.AddSystem<engine::PhysicsWorld>();
    ship = &world.CreateObject("Ship");
    ship->tag = "Vehicle";
    auto* stats = ship->AddComponent<GameShip>();
    stats->maxMovementSpeed = 10;
    stats->maxTurningSpeed = 30;
    controller = ship->AddComponent<ShipController>();
    auto& probe = world.CreateObject("Probe", ship);
    // The probe looks for shallows 5 units ahead of the ship and half a unit below it. The mask
    // limits it to layer 8, so an obstacle has to be on that layer to count.
    probe.transform.SetLocalPosition({0, -0.5f, 5});
    controller->raycastPoints = {&probe.transform};
    controller->raycastMask = engine::LayerMask::Of(8);
    controller->mInput = {0, 0.6f};
  }
  void Run(double seconds) { testing_support::Run(world, seconds); }
};

TEST_F(ShipFixture, ShallowsStopTheShipForGood) {
  auto& shoal = world.CreateObject("Shoal");
  shoal.layer = 8;
  // For a box of unit size the scale makes the shoal span z 55 to 65. The probe meets its near
  // edge with the ship at z 50, which leaves 12 units to slow down before the bound of 62.
  shoal.transform.SetLocalPosition({0, -0.8f, 60});
  shoal.transform.SetLocalScale({40, 1, 10});
  shoal.AddComponent<engine::BoxCollider>();
  Run(12);
  EXPECT_TRUE(ShipController::shallowWater);
  double z = ship->transform.position().z;
  EXPECT_LT(z, 62) << "stopped on reaching the shoal";
  Run(5);
  EXPECT_NEAR(ShipController::mSpeed, 0, 1e-3);
  EXPECT_NEAR(ship->transform.position().z, z, 0.05) << "and stays stopped with the throttle still open";
}

TEST_F(ShipFixture, KinematicBodyFreezesSpeedAndSteering) {
  auto* body = ship->AddComponent<engine::Rigidbody>();
  body->useGravity = false;
  // The wheel is turned as well as the throttle opened, so that there is a steering value to
  // freeze; a steering of zero would pass the check below without proving anything.
  controller->mInput = {1, 0.6f};
  Run(3);
  float speed = ShipController::mSpeed, steering = controller->mSteering;
  Vec3 pos = ship->transform.position();
  body->SetKinematic(true);
  Run(2);
  // Exact equality is meant here: even a slight decay or one more step of movement during the two
  // seconds has to fail.
  EXPECT_EQ(ShipController::mSpeed, speed);
  EXPECT_EQ(controller->mSteering, steering);
  EXPECT_EQ(ship->transform.position(), pos);
}

TEST(CameraFollow, ButtonCyclesTheFourViewsAndLeavesTheStartView) {
  engine::World world;
  world.CreateObject("Camera").AddComponent<CameraFollow>();
  EXPECT_EQ(CameraFollow::camviewvalue, 5) << "every level starts in the fixed chase view";
  std::vector<int> seen;
  // Five presses, one more than there are views in the cycle, show that view 4 leads back to 1 and
  // not to the start view 5.
  for (int i = 0; i < 5; ++i) {
    world.FindComponent<CameraFollow>()->CameraSwitch();
    seen.push_back(CameraFollow::camviewvalue);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 1}));
}

struct SwipeFixture : ::testing::Test {
  engine::World world;
  CraneCameraControl* cam = nullptr;
  void SetUp() override {
    world.screen = {1200, 800};
    auto& ship = world.CreateObject("Ship");
    ship.tag = "Vehicle";
    cam = world.CreateObject("Camera").AddComponent<CraneCameraControl>();
    world.Frame(kDt);
  }
  // Queues one event and runs a frame for it, so a press and the moves after it reach the camera
  // in separate frames.
  void Finger(engine::PointerEvent::Kind kind, Vec2 at, int finger = 0) {
    world.input.QueuePointer({kind, finger, at});
    world.Frame(kDt);
  }
};

TEST_F(SwipeFixture, SideSwipeTurnsTheOrbitAndUpSwipeLowersItWithinLimits) {
  using K = engine::PointerEvent::Kind;
  // Band: x in (400, 600), y from the bottom in (100, 720) -> from the top (80, 700).
  Finger(K::Press, {500, 400});
  Finger(K::Move, {560, 400});
  EXPECT_LT(cam->rotationOffSet.y, 0) << "a swipe right turns the orbit";
  float heightBefore = cam->height;
  // The finger rises from y = 390 to 95 in steps of 5 px, which keeps it inside the band to the
  // end.
  for (int i = 0; i < 60; ++i) Finger(K::Move, {560, 390 - float(i) * 5});  // upwards on screen
  EXPECT_LT(cam->height, heightBefore);
  EXPECT_GE(cam->height, 3.5f);
  // Jumps between y = 90 and 690, both just inside the band, push the height hard in both
  // directions to test its two limits.
  for (int i = 0; i < 200; ++i) Finger(K::Move, {560, 90 + float(i % 2) * 600});
  EXPECT_GE(cam->height, 3.5f);
  EXPECT_LE(cam->height, 50.0f);
  EXPECT_GE(cam->rotationOffSet.y, -360);
  Finger(K::Release, {560, 400});
}

TEST_F(SwipeFixture, SwipeOnlyStartsInsideTheBandAndASecondFingerEndsIt) {
  using K = engine::PointerEvent::Kind;
  Finger(K::Press, {100, 400});  // left of the band
  Finger(K::Move, {500, 400});   // moved into it: still no swipe
  // These moves all lie within the band, yet they must not turn the orbit, because the place of
  // the press decides whether a swipe begins.
  for (int i = 0; i < 5; ++i) Finger(K::Move, {520 + float(i) * 10, 400});
  EXPECT_FALSE(cam->isSingleTouch);
  EXPECT_EQ(cam->rotationOffSet.y, 0);
  Finger(K::Release, {560, 400});

  Finger(K::Press, {500, 400});
  EXPECT_TRUE(cam->isSingleTouch);
  Finger(K::Press, {900, 600}, 1);
  EXPECT_FALSE(cam->isSingleTouch);
}

}  // namespace
