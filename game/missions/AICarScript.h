#pragma once
// Drives a four-wheeled road vehicle round its waypoint loop through its wheel colliders:
// steers the front wheels towards the waypoint ahead, turns the engine's torque through the
// current gear into the front wheels' drive, brakes the rear wheels, and shifts up and down
// by the engine speed the front wheels make. The rigid body's drag grows with its speed, so
// each gear has a top speed.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace harbour {

class AICarScript : public engine::Component {
 public:
  bool loopBool = false;  // keep driving when the waypoint index reaches kStopWaypoint
  engine::Ref<engine::WheelCollider> FrontLeftWheel;
  engine::Ref<engine::WheelCollider> FrontRightWheel;
  engine::Ref<engine::WheelCollider> RearLeftWheel;
  engine::Ref<engine::WheelCollider> RearRightWheel;
  float vehicleCenterOfMass = 0;  // height of the body's centre of mass
  float steeringSharpness = 12;   // degrees at full steering
  std::vector<float> GearRatio;   // lowest gear first
  int CurrentGear = 0;
  float EngineTorque = 20;
  float BrakePower = 0;
  float MaxEngineRPM = 20;  // shift up at or above
  float MinEngineRPM = 20;  // shift down at or below
  float EngineRPM = 0;
  engine::Ref<engine::GameObject> waypointContainer;
  std::vector<engine::Ref<engine::Transform>> waypoints;  // filled when it starts
  int currentWaypoint = 0;
  float inputSteer = 0;  // -1..1

  static constexpr int kStopWaypoint = 100;  // reaching this index ends the drive unless it loops
  static constexpr float kArrivalDistance = 20;

  void Validate() const override;
  void Start() override;
  void Update() override;

  void makeMeStop();
  void makeMeMove();

 private:
  void Navigate();
  void ShiftGears();
  float Ratio() const;
  engine::Rigidbody* body_ = nullptr;
};

}  // namespace harbour
