#pragma once
// A wheel of a rigid body: a ray cast down from the wheel's centre finds the ground, a spring
// and damper hold the body up on it, and the tyre pushes the body along (motor torque), holds
// it back (brake torque) and grips sideways, turned by the steering angle. The wheels of one
// body make one raycast vehicle, driven every physics step before the world moves.
//
// The wheel's object is a child of the body's object (or the body's object itself, with
// `center` moving it); the object's down axis is the suspension's way, its right axis the
// axle and its forward axis the way the tyre rolls. `center` is the wheel's centre with the
// spring fully compressed; the wheel hangs down to `suspensionDistance` below it. The ray
// ignores the body's own colliders, triggers and layers the wheel's layer does not collide
// with. A kinematic body's wheels stand still; a wheel with no rigid body above it does
// nothing.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct WheelState;

class WheelCollider : public Component {
 public:
  WheelCollider() = default;
  WheelCollider(const WheelCollider& other);  // the settings; the copy joins on its own
  ~WheelCollider() override;

  Vec3 center{0};
  float radius = 0.5f;
  float suspensionDistance = 0.3f;
  float suspensionStiffness = 20;      // spring force per metre compressed, per unit of the body's mass
  float suspensionDamping = 2.3f;      // while the spring opens
  float suspensionCompression = 4.4f;  // while it closes
  float frictionSlip = 5;              // tyre grip: how hard it can push before it slides

  // What drives it, set by the game between steps.
  float motorTorque = 0;  // newton metres about the axle, positive rolls it forward
  float brakeTorque = 0;  // newton metres against the roll
  float steerAngle = 0;   // degrees about the wheel's up axis, positive turns it to the right

  // What the last step found.
  bool isGrounded() const { return grounded_; }
  float rpm() const { return rpm_; }  // turns per minute, negative rolling backwards
  Vec3 groundPoint() const { return groundPoint_; }

  // The wheel's centre with the spring fully compressed, in the world.
  Vec3 WorldCenter() const;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class WheelVehicles;
  PhysicsWorld* physics_ = nullptr;
  bool grounded_ = false;
  float rpm_ = 0;
  Vec3 groundPoint_{0};
};

}  // namespace engine
