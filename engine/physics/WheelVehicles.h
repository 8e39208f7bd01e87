#pragma once
// The wheels of every rigid body, as one raycast vehicle per body. The physics world steps
// them before each Bullet step; a vehicle is built again whenever its body or its set of
// wheels changes. Internal to engine/physics.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsState.h"

namespace engine {

class WheelCollider;
struct WheelRaycaster;
struct WheelRun;

class WheelVehicles {
 public:
  WheelVehicles();
  ~WheelVehicles();
  WheelVehicles(const WheelVehicles&) = delete;
  WheelVehicles& operator=(const WheelVehicles&) = delete;

  void Add(WheelCollider& wheel);
  void Remove(WheelCollider& wheel);
  // Steers, drives and brakes every vehicle and pushes its body for one step of `seconds`.
  // `bodies` are the world's rigid bodies; `solidsEpoch` changes whenever a static solid
  // joins, leaves or moves.
  void Step(btDynamicsWorld& world, const LayerMatrix& matrix, const std::vector<std::unique_ptr<BodyState>>& bodies,
            std::uint64_t solidsEpoch, float seconds);
  // The physics world is going: every wheel forgets it.
  void Detach();
  size_t vehicleCount() const { return vehicles_.size(); }

 private:
  struct Vehicle {
    Ref<Rigidbody> body;
    BodyState* state = nullptr;
    std::vector<WheelCollider*> wheels;
    std::vector<WheelRun> runs;  // one for each of `wheels`
    std::unique_ptr<WheelRaycaster> raycaster;
    Vehicle();
    Vehicle(Vehicle&&) noexcept;
    ~Vehicle();
  };
  bool Stale() const;
  void Rebuild(btDynamicsWorld& world, const LayerMatrix& matrix,
               const std::vector<std::unique_ptr<BodyState>>& bodies);

  std::vector<WheelCollider*> wheels_;    // in the order they joined
  std::vector<const BodyState*> bodyOf_;  // what each wheel was built on (null: nothing)
  std::vector<Vehicle> vehicles_;
  bool changed_ = true;
  std::uint64_t epoch_ = 0;  // the scene's structure epoch the wheels' bodies were checked at
};

}  // namespace engine
