#include "game/missions/ParkArea.h"

#include "engine/data/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/scenes/SceneNames.h"

namespace harbour {

void ParkArea::Start() {
  if (engine::GameObject* v = world().FindWithTag(tags::kVehicle)) mrgb_truck = v->GetComponent<engine::Rigidbody>();
}

void ParkArea::OnTriggerEntered(engine::Collider& other) {
  const std::string& n = other.gameObject().name;
  if (n == "CarBack") truckBack = true;
  if (n == "TrailerBack") truckFront = true;
  Invoke("ParkCheck", 2);
}

void ParkArea::ParkCheck() {
  if (!truckFront || !truckBack) return;
  if (mrgb_truck) mrgb_truck->SetKinematic(true);
  if (auto* box = GetComponent<engine::BoxCollider>()) {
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
