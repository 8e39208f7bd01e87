/*
 * Turns the contacts of one trigger with border volumes into two static flags, its own Is_Front
 * and the ship controller's shallowWater.
 */
#include "game/missions/FrontBorderCheck.h"

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "game/scenes/SceneNames.h"
#include "game/ship/ShipController.h"

namespace harbour {

bool FrontBorderCheck::Is_Front = false;

void FrontBorderCheck::OnTriggerEntered(engine::Collider& other) {
  if (!other.gameObject().CompareTag(tags::kBorder)) return;
  Is_Front = true;
  // The docking code sets this same flag to brake the ship, so it doesn't belong to the border
  // alone.
  ShipController::shallowWater = true;
}

void FrontBorderCheck::OnTriggerLeft(engine::Collider& other) {
  if (!other.gameObject().CompareTag(tags::kBorder)) return;
  Is_Front = false;
  ShipController::shallowWater = false;
}

ENGINE_COMPONENT(FrontBorderCheck) { r.Static("Is_Front", &FrontBorderCheck::Is_Front); }

}  // namespace harbour
