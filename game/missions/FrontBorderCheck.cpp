#include "game/missions/FrontBorderCheck.h"

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "game/scenes/SceneNames.h"
#include "game/ship/ShipController.h"

namespace harbour {

void FrontBorderCheck::OnTriggerEntered(engine::Collider& other) {
  if (other.gameObject().CompareTag(tags::kBorder)) ShipController::shallowWater = true;
}

void FrontBorderCheck::OnTriggerLeft(engine::Collider& other) {
  if (other.gameObject().CompareTag(tags::kBorder)) ShipController::shallowWater = false;
}

ENGINE_COMPONENT(FrontBorderCheck) {}

}  // namespace harbour
