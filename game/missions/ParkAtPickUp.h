#pragma once
// The pick-up pier's parking volume, drawn alongside the quay: parked once both hull sensors
// "ShipFront" and "ShipBack" are inside and the ship has slowed to a crawl; then it eases
// the ship to rest, starts the boarding and never checks again.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

#include "game/missions/HullSensors.h"

namespace harbour {

class ParkAtPickUp : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> my_ship;  // found by the tag "Vehicle" when it starts
  engine::Ref<engine::GameObject> Bobble;  // the ship's "Bobble", found when it starts
  bool ShipFront = false;
  bool ShipBack = false;

  void Start() override;
  void OnTriggerEntered(engine::Collider& other) override;
  void OnTriggerStays(engine::Collider& other) override;
  void OnTriggerLeft(engine::Collider& other) override;

  void ParkCheck();
  void FreezeShip();

 private:
  HullSensors sensors_;
};

}  // namespace harbour
