#include "game/menu/watchvideo.h"

#include "engine/data/Registry.h"

namespace harbour {

engine::Ref<engine::GameObject> watchvideo::Ship;
engine::Vec3 watchvideo::ShipPosi{0};
engine::Quat watchvideo::ShipRot{1, 0, 0, 0};

ENGINE_STATICS(watchvideo) {
  r.Static("ShipPosi", &watchvideo::ShipPosi);
  r.Static("ShipRot", &watchvideo::ShipRot);
}

}  // namespace harbour
