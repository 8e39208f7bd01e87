#pragma once
// The pick-up pier's parking volume: parked the moment both hull sensors "ShipFront" and
// "ShipBack" are inside; then starts the boarding and never checks again.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace harbour {

class ParkAtPickUp : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> my_ship;  // found by the tag "Vehicle" when it starts
  engine::Ref<engine::GameObject> Bobble;  // the ship's "Bobble", found when it starts
  bool ShipFront = false;
  bool ShipBack = false;

  void Start() override;
  void OnTriggerEntered(engine::Collider& other) override;
  void OnTriggerLeft(engine::Collider& other) override;

  void ParkCheck();
  void FreezeShip();
};

}  // namespace harbour
