#pragma once
// The respawn record a continued level puts the ship back to: written when a star is
// collected, read by the level manager's ship reset. (The free-coins video page itself
// comes with the menus.)
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace harbour {

struct watchvideo {
  static engine::Ref<engine::GameObject> Ship;
  static engine::Vec3 ShipPosi;
  static engine::Quat ShipRot;
};

}  // namespace harbour
