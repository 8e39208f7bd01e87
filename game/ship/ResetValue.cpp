/*
 * Passes a pointer's release on to the current gear system as position 2, or does nothing without
 * one.
 */
#include "game/ship/ResetValue.h"

#include "engine/data/Registry.h"
#include "game/ship/GearSystem.h"

namespace harbour {

void ResetValue::OnPointerUp(const engine::PointerData&) {
  if (GearSystem::Instance) GearSystem::Instance->SetLever(GearSystem::kNeutral);
}

ENGINE_COMPONENT(ResetValue) {}

}  // namespace harbour
