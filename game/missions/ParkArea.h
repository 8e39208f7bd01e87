#pragma once
// A plain parking volume that only freezes the vehicle, keyed on sensors named "CarBack"
// and "TrailerBack"; checked two seconds after anything enters.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

#include "game/missions/HullSensors.h"

namespace harbour {

class ParkArea : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> mrgb_truck;  // found by the tag "Vehicle" when it starts
  bool truckFront = false;                    // "TrailerBack" has entered
  bool truckBack = false;                     // "CarBack" has entered

  void Start() override;
  void OnTriggerEntered(engine::Collider& other) override;

  void ParkCheck();

 private:
  HullSensors sensors_;  // front: "TrailerBack", back: "CarBack"
};

}  // namespace harbour
