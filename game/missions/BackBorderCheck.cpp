#include "game/missions/BackBorderCheck.h"

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "game/scenes/SceneNames.h"
#include "game/ship/ShipController.h"

namespace harbour {

bool BackBorderCheck::Is_Back = false;

void BackBorderCheck::OnTriggerEntered(engine::Collider& other) {
  if (!other.gameObject().CompareTag(tags::kBorder)) return;
  Is_Back = true;
  ShipController::shallowWater = true;
  ShipController::mSpeed = 0;
}

void BackBorderCheck::OnTriggerLeft(engine::Collider& other) {
  if (!other.gameObject().CompareTag(tags::kBorder)) return;
  Is_Back = false;
  ShipController::shallowWater = false;
}

ENGINE_COMPONENT(BackBorderCheck) { r.Static("Is_Back", &BackBorderCheck::Is_Back); }

}  // namespace harbour
