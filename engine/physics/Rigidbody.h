#pragma once
// A body the physics world moves. A dynamic body is simulated (gravity, drag, contacts) and
// its pose is written back to the transform after each step; a kinematic body follows its
// transform every step and pushes dynamic bodies out of its way. Its shape is every solid
// collider on its object and on descendants that have no rigid body of their own.
#include <array>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
struct BodyState;

class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);  // copies the settings and velocities
  ~Rigidbody() override;

  float mass = 1;
  float drag = 0;             // linear velocity decays as e^(-drag * seconds)
  float angularDrag = 0.05f;  // the same for spin
  bool isKinematic = false;   // read every step; SetKinematic applies it at once
  bool useGravity = true;
  Vec3 centerOfMass{0};  // local space, scaled with the object
  // World axes the simulation may not move it along or turn it about. A body frozen on every
  // axis is moved only by its transform, yet still pushes dynamic bodies out of its way.
  std::array<bool, 3> freezePosition{false, false, false};
  std::array<bool, 3> freezeRotation{false, false, false};

  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // world axis times radians per second
  void SetAngularVelocity(const Vec3& w);
  void SetKinematic(bool kinematic);

  // Puts the object at a new pose without the next step sweeping the way there (a respawn
  // must not touch every trigger between the old and the new place).
  void Teleport(const Vec3& position, const Quat& rotation);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsWorld;
  friend class WheelVehicles;
  PhysicsWorld* physics_ = nullptr;
  BodyState* state_ = nullptr;
  // Held while the body is outside a physics world, handed over when it joins.
  Vec3 velocity_{0};
  Vec3 angularVelocity_{0};
};

}  // namespace engine
