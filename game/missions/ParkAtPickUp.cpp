/*
 * Docks the ship at the pick-up pier and starts the boarding. Entering and staying contacts both
 * lead to ParkCheck, which does nothing until both sensor flags are set and the ship is slow
 * enough. It then brakes the ship, routes the waiting passengers over the gangway and has
 * ShipResponse open the door, while FreezeShip follows on a timer. Disabling the box at the end
 * closes the volume for good.
 */
#include "game/missions/ParkAtPickUp.h"

#include "engine/data/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/level/GameManager.h"
#include "game/missions/AIWayPointMovement.h"
#include "game/missions/Gangway.h"
#include "game/missions/PassengersInOut.h"
#include "game/missions/ShipResponse.h"
#include "game/scenes/SceneNames.h"
#include "game/ship/GearSystem.h"
#include "game/ship/HullBob.h"
#include "game/ship/ShipController.h"
#include "game/ship/ShipStopNotice.h"
#include "game/state/GameMode.h"
#include "game/state/PrefKeys.h"

namespace harbour {

void ParkAtPickUp::Start() {
  engine::GameObject* ship = world().FindWithTag(tags::kVehicle);
  sensors_.Find(ship, "ShipFront", "ShipBack");
  if (!ship) return;
  my_ship = ship->GetComponent<engine::Rigidbody>();
  engine::GameObject* bob = ship->FindChild("Bobble");
  // The ship's own child is preferred, since a search by name over the whole world could find
  // another ship's.
  Bobble = bob ? bob : world().Find("Bobble");
}

void ParkAtPickUp::OnTriggerEntered(engine::Collider& other) {
  switch (sensors_.Of(other)) {
    case HullSensors::Which::Back:
      ShipBack = true;
      break;
    case HullSensors::Which::Front:
      ShipFront = true;
      break;
    case HullSensors::Which::Other:
      break;
  }
  ParkCheck();
}

// A ship that came in too fast and slows down inside the volume parks then.
void ParkAtPickUp::OnTriggerStays(engine::Collider& other) {
  // Other colliders resting in the volume can't change the outcome, so they don't trigger a check.
  if (sensors_.Of(other) != HullSensors::Which::Other) ParkCheck();
}

void ParkAtPickUp::OnTriggerLeft(engine::Collider& other) {
  switch (sensors_.Of(other)) {
    case HullSensors::Which::Back:
      ShipBack = false;
      break;
    case HullSensors::Which::Front:
      ShipFront = false;
      break;
    case HullSensors::Which::Other:
      break;
  }
}

void ParkAtPickUp::ParkCheck() {
  if (!ShipFront || !ShipBack) return;
  if (!ShipController::SlowEnoughToPark()) {
    ShipStopNotice::TooFastToPark(world());
    return;
  }
  // Held 2.5 seconds from now, well before ShipResponse frees the body again: its door opens after
  // 1 second and closes 8 seconds later, at about 9.
  Invoke(&ParkAtPickUp::FreezeShip, 2.5f);
  // The ship glides to rest at the quay: throttle off and the brake on, from a crawl.
  if (GearSystem::Instance) GearSystem::Instance->SetLever(GearSystem::kNeutral);
  // Stays set through the boarding; ShipResponse::Move_ship clears it once the door has closed.
  ShipController::shallowWater = true;
  // The hull stops bobbing while passengers cross; ShipResponse::DoorClose turns the bobbing on
  // again.
  if (Bobble)
    if (HullBob* bob = Bobble->GetComponent<HullBob>()) bob->SetEnabled(false);
  ShipResponse* response = ShipResponse::Instance;
  if (IsPassengerMode()) {
    if (response && response->CharsIn) response->CharsIn->SetActive(true);
    // The group for the destination stays hidden, unless it is the same object as the boarding
    // group.
    if (response && response->CharsOut && response->CharsOut != response->CharsIn) response->CharsOut->SetActive(false);
    if (response && response->CharsIn) WalkAboard(*response->CharsIn, response->BoardingPath);
    // Sets every listed passenger going, so the routes must have been extended by WalkAboard
    // before this.
    if (PassengersInOut::Instance)
      for (auto& c : PassengersInOut::Instance->Chars)
        if (c)
          if (auto* walker = c->GetComponent<AIWayPointMovement>()) walker->mb_IsStart = true;
  }
  // Turns the door towards the quay, switches to the door camera and schedules the opening.
  if (response) response->Call_PassengersToClimb();
  if (GameManager::Instance) GameManager::Instance->MyCarGui_Go();
  // The pier boards once: its marker goes and it stops sensing.
  if (auto* marker = GetComponent<engine::MeshRenderer>()) marker->SetEnabled(false);
  // Another pass through ParkCheck would append the ship's path to the walkers a second time.
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  // Its leg is sailed: the guidance moves on to the next goal.
  for (engine::GameObject* child : gameObject().children())
    if (child->CompareTag(tags::kTarget)) child->SetActive(false);
}

void ParkAtPickUp::FreezeShip() {
  // Also registered as an operation, so it can run without ParkCheck; a ship without a body is
  // left alone.
  if (my_ship) my_ship->SetKinematic(true);
}

ENGINE_COMPONENT(ParkAtPickUp) {
  r.Field("ShipFront", &ParkAtPickUp::ShipFront);
  r.Field("ShipBack", &ParkAtPickUp::ShipBack);
  r.Op("ParkCheck", &ParkAtPickUp::ParkCheck);
  r.Op("FreezeShip", &ParkAtPickUp::FreezeShip);
}

}  // namespace harbour
