#pragma once
// The passenger ship screen (scene "ShipSelectP"): ten passenger ships; ownership "ShipStatus" + n, the choice in
// "SelectShip".
#include "game/menu/ModeShipScreen.h"

namespace harbour {

class shipSelectionPassenger : public ModeShipScreen {
 public:
  static constexpr int kShips = 10;
  shipSelectionPassenger();
};

}  // namespace harbour
