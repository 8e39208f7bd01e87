/*
 * Hands ModeShipScreen the ship count, ownership key and choice key for passenger mode, and adds
 * no behaviour itself.
 */
#include "game/menu/shipSelectionPassenger.h"

#include "engine/data/Registry.h"
#include "game/state/PrefKeys.h"

namespace harbour {

shipSelectionPassenger::shipSelectionPassenger() : ModeShipScreen({kShips, &keys::ShipStatus, keys::kSelectShip}) {}

ENGINE_COMPONENT(shipSelectionPassenger) { r.Base<ModeShipScreen>(); }

}  // namespace harbour
