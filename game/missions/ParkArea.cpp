/*
 * Notes which of the vehicle's two sensors have entered the volume, then freezes the vehicle from
 * a delayed check once both are noted. Start must have found the sensors, as contacts are matched
 * by object identity.
 */
#include "game/missions/ParkArea.h"

#include "engine/data/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/scenes/SceneNames.h"

namespace harbour {

void ParkArea::Start() {
  engine::GameObject* vehicle = world().FindWithTag(tags::kVehicle);
  sensors_.Find(vehicle, "TrailerBack", "CarBack");
  if (vehicle) mrgb_truck = vehicle->GetComponent<engine::Rigidbody>();
}

void ParkArea::OnTriggerEntered(engine::Collider& other) {
  switch (sensors_.Of(other)) {
    case HullSensors::Which::Back:
      truckBack = true;
      break;
    case HullSensors::Which::Front:
      truckFront = true;
      break;
    case HullSensors::Which::Other:
      break;
  }
  // The flags are read when the two seconds are up, so a sensor that enters during the delay still
  // counts.
  Invoke(&ParkArea::ParkCheck, 2);
}

void ParkArea::ParkCheck() {
  if (!truckFront || !truckBack) return;
  if (mrgb_truck) mrgb_truck->SetKinematic(true);
  if (auto* box = GetComponent<engine::BoxCollider>()) {
    // Once the vehicle is held, the volume is switched off and takes no further part in contacts.
    box->isTrigger = false;
    box->SetEnabled(false);
  }
}

ENGINE_COMPONENT(ParkArea) {
  r.Field("truckFront", &ParkArea::truckFront);
  r.Field("truckBack", &ParkArea::truckBack);
  r.Op("ParkCheck", &ParkArea::ParkCheck);
}

}  // namespace harbour
