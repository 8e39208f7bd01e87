// A four-wheeled body on a flat floor: it stands on its springs, rolls when driven, turns
// the way its front wheels point, stops when braked and stands still while kinematic.
#include "engine/physics/WheelCollider.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelVehicles.h"
#include "engine/scene/World.h"

namespace {

using engine::Vec3;
using engine::WheelCollider;

// Drives a small car through a real world and physics system, then checks body motion, wheel speed
// and ground contact. Each test gets a freshly built scene from SetUp, advances it with Run and
// sets the front wheels with Drive. Those settings stay on the wheels until changed, so a test's
// steps build on one another. Tests let the car settle on its springs before driving it.
class WheelColliderTest : public ::testing::Test {
 protected:
  engine::World world;
  // Bound from world while the fixture is constructed, so world has to be declared first.
  engine::PhysicsWorld& physics = world.AddSystem<engine::PhysicsWorld>();
  engine::GameObject* car = nullptr;
  engine::Rigidbody* body = nullptr;
  std::vector<WheelCollider*> wheels;  // front left, front right, rear left, rear right

  void SetUp() override {
    auto& floor = world.CreateObject("Floor");
    // The box is 1 high and centred at -0.5, which puts the floor's surface at y = 0.
    floor.transform.SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>()->size = {400, 1, 400};

    car = &world.CreateObject("Car");
    car->transform.SetPosition({0, 1.2f, 0});
    body = car->AddComponent<engine::Rigidbody>();
    body->mass = 1000;
    auto* chassis = car->AddComponent<engine::BoxCollider>();
    chassis->size = {1.8f, 0.6f, 4};
    // The underside is at 0.3 - 0.6 / 2 = 0, level with the wheel objects, so the car's y is also
    // the chassis's clearance.
    chassis->center = {0, 0.3f, 0};
    for (Vec3 at : {Vec3(-0.8f, 0, 1.4f), Vec3(0.8f, 0, 1.4f), Vec3(-0.8f, 0, -1.4f), Vec3(0.8f, 0, -1.4f)}) {
      auto& w = world.CreateObject("Wheel", car);
      w.transform.SetLocalPosition(at);
      auto* wheel = w.AddComponent<WheelCollider>();
      wheel->radius = 0.4f;
      wheel->suspensionDistance = 0.4f;
      wheels.push_back(wheel);
    }
  }
  void Run(float seconds) {
    // Steps of 0.02 make 50 frames a second: Run(0.2f) is 10 frames.
    for (int i = 0; i < int(seconds * 50); ++i) world.Frame(0.02);
  }
  void Drive(float torque, float steer = 0) {
    // Only the front pair is driven and steered; leaving out steer also straightens the wheels.
    for (int i = 0; i < 2; ++i) {
      wheels[i]->motorTorque = torque;
      wheels[i]->steerAngle = steer;
    }
  }
};

TEST_F(WheelColliderTest, StandsOnItsSpringsWithTheChassisClearOfTheFloor) {
  Run(3);
  for (auto* w : wheels) EXPECT_TRUE(w->isGrounded());
  // Fully compressed the wheel centre would be 0.4 up; the spring holds it higher.
  const float y = car->transform.position().y;
  EXPECT_GT(y, 0.45f);
  // 0.8 is the radius plus the whole suspension distance, 0.4 + 0.4.
  EXPECT_LT(y, 0.8f);
  EXPECT_NEAR(body->velocity().y, 0, 0.05f);
  EXPECT_NEAR(wheels[0]->rpm(), 0, 1);
  EXPECT_EQ(physics.wheels().vehicleCount(), 1u);
}

TEST_F(WheelColliderTest, DrivenItRollsForwardAndItsWheelsTurnWithItsSpeed) {
  Run(1);
  Drive(400);
  Run(4);
  const Vec3 v = body->velocity();
  EXPECT_GT(v.z, 2);
  EXPECT_NEAR(v.x, 0, 0.2f);
  // A rolling wheel turns speed / circumference times a second.
  const float expected = v.z / (2 * 3.14159f * 0.4f) * 60;
  // At 2 units a second this expects about 48 rpm. The rear wheels get no torque, so they match
  // only by rolling along.
  for (auto* w : wheels) EXPECT_NEAR(w->rpm(), expected, expected * 0.1f);
  Drive(-400);
  Run(8);
  EXPECT_LT(body->velocity().z, -1);
  EXPECT_LT(wheels[2]->rpm(), 0);
}

TEST_F(WheelColliderTest, FrontWheelsTurnedRightTurnItRight) {
  Run(1);
  Drive(400, 20);
  Run(4);
  // Clockwise seen from above: heading from +z towards +x.
  const Vec3 f = car->transform.forward();
  EXPECT_GT(f.x, 0.3f);
  EXPECT_GT(car->transform.position().x, 1);
}

TEST_F(WheelColliderTest, BrakesStopItAndAKinematicBodyStandsStill) {
  Run(1);
  Drive(400);
  Run(3);
  // Without real speed here, the braking check below would prove nothing.
  ASSERT_GT(body->velocity().z, 1.5f);
  Drive(0);
  for (auto* w : wheels) w->brakeTorque = 3000;
  Run(3);
  EXPECT_NEAR(glm::length(body->velocity()), 0, 0.1f);

  // Brakes off and torque on, so only the kinematic switch can hold the car still.
  for (auto* w : wheels) w->brakeTorque = 0;
  Drive(400);
  body->SetKinematic(true);
  const Vec3 at = car->transform.position();
  Run(1);
  EXPECT_EQ(car->transform.position(), at);
  for (auto* w : wheels) EXPECT_EQ(w->rpm(), 0);
}

TEST_F(WheelColliderTest, AWheelMovedOnItsBodyHoldsItUpFromItsNewPlace) {
  Run(3);
  const float standing = car->transform.position().y;
  // The wheels' objects a fifth of a metre lower on the body, then their centres a tenth lower
  // still: the body stands that much higher each time.
  for (auto* w : wheels) {
    engine::Transform& t = w->transform();
    t.SetLocalPosition(t.localPosition() - Vec3(0, 0.2f, 0));
  }
  Run(3);
  EXPECT_NEAR(car->transform.position().y, standing + 0.2f, 0.02f);
  for (auto* w : wheels) w->center = {0, -0.1f, 0};
  Run(3);
  EXPECT_NEAR(car->transform.position().y, standing + 0.3f, 0.02f);
}

TEST_F(WheelColliderTest, AWheelWhoseBodyGoesAwayLetsGo) {
  Run(1);
  body->SetEnabled(false);
  Run(0.2f);
  EXPECT_EQ(physics.wheels().vehicleCount(), 0u);
  for (auto* w : wheels) EXPECT_FALSE(w->isGrounded());
  body->SetEnabled(true);
  Run(1);
  EXPECT_EQ(physics.wheels().vehicleCount(), 1u);
  // The wheels are the car's children, so only the vehicle count is read after this, not the
  // stored pointers.
  world.Destroy(*car);
  Run(0.1f);
  EXPECT_EQ(physics.wheels().vehicleCount(), 0u);
}

}  // namespace
