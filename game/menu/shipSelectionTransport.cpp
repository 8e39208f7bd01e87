/*
 * Hands ModeShipScreen the ship count, ownership key and choice key for transport mode, and adds
 * no behaviour itself.
 */
#include "game/menu/shipSelectionTransport.h"

#include "engine/data/Registry.h"
#include "game/state/PrefKeys.h"

namespace harbour {

shipSelectionTransport::shipSelectionTransport() : ModeShipScreen({kShips, &keys::BusStatus, keys::kSelectBus}) {}

ENGINE_COMPONENT(shipSelectionTransport) { r.Base<ModeShipScreen>(); }

}  // namespace harbour
