#pragma once
// The transport ship screen (scene "ShipSelectT"): four cargo ships; ownership "BusStatus" + n, the choice in
// "SelectBus".
#include "game/menu/ModeShipScreen.h"

namespace harbour {

class shipSelectionTransport : public ModeShipScreen {
 public:
  static constexpr int kShips = 4;
  shipSelectionTransport();
};

}  // namespace harbour
