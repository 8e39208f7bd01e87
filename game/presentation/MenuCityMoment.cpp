/*
 * Steps the local position each frame; a negative speed makes z climb.
 */
#include "game/presentation/MenuCityMoment.h"

#include "engine/data/Registry.h"

namespace harbour {

void MenuCityMoment::Update() {
  // Only z is overwritten, so x and y of diff still shift the object.
  diff.z = speed;
  engine::Vec3 p = transform().localPosition() - diff;
  if (p.z > 20) p.z = 0;
  transform().SetLocalPosition(p);
}

ENGINE_COMPONENT(MenuCityMoment) {
  r.Field("speed", &MenuCityMoment::speed);
  r.Field("diff", &MenuCityMoment::diff);
}

}  // namespace harbour
