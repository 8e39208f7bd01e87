/*
 * Registers the ship's stats as named fields; GameShip gets health through its base, so GameUnit
 * registers it only once.
 */
#include "game/ship/GameShip.h"

#include "engine/data/Registry.h"

namespace harbour {

ENGINE_COMPONENT(GameUnit) { r.Field("health", &GameUnit::health); }

ENGINE_COMPONENT(GameShip) {
  r.Base<GameUnit>();
  r.Field("maxMovementSpeed", &GameShip::maxMovementSpeed);
  r.Field("maxTurningSpeed", &GameShip::maxTurningSpeed);
  r.Field("sailHealth", &GameShip::sailHealth);
}

}  // namespace harbour
