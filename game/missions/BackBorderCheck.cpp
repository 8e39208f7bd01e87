#include "game/missions/BackBorderCheck.h"

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "game/scenes/SceneNames.h"
#include "game/ship/ShipController.h"

namespace harbour {

bool BackBorderCheck::Is_Back = false;

// Backing into the edge stops the ship dead, and reverse stays refused while the stern is
// there (the lever reads Is_Back). Going ahead, away from the edge, stays free: the stop flag
// is left alone, or a ship backed against the edge could go neither way.
void BackBorderCheck::OnTriggerEntered(engine::Collider& other) {
  if (!other.gameObject().CompareTag(tags::kBorder)) return;
  Is_Back = true;
  ShipController::mSpeed = 0;
}

void BackBorderCheck::OnTriggerLeft(engine::Collider& other) {
  if (!other.gameObject().CompareTag(tags::kBorder)) return;
  Is_Back = false;
}

ENGINE_COMPONENT(BackBorderCheck) { r.Static("Is_Back", &BackBorderCheck::Is_Back); }

}  // namespace harbour
