/*
 * Keeps no state of its own: each frame it reads its heading and height back from the transform
 * and eases them towards the target's.
 */
#include "game/presentation/MenuCamForShip.h"

#include "engine/data/Registry.h"

namespace harbour {

void MenuCamForShip::Update() {
  if (!target) return;
  float dt = time().deltaTime;
  engine::Transform& cam = transform();
  // Goes the short way round: from 350 to 10 degrees it turns through 20, not 340.
  float heading = engine::LerpAngle(cam.eulerAngles().y, target->eulerAngles().y, rotationDamping * dt);
  float y = engine::Lerp(cam.position().y, target->position().y + height, heightDamping * dt);
  // Turned about the up axis only, f stays level, so distance is measured along the ground.
  engine::Vec3 f = engine::AngleAxis(heading, engine::kUp) * engine::kForward;
  engine::Vec3 at = target->position();
  cam.SetPosition({at.x - f.x * distance, y, at.z - f.z * distance});
  cam.LookAt(at);
}

ENGINE_COMPONENT(MenuCamForShip) {
  r.Field("target", &MenuCamForShip::target);
  r.Field("distance", &MenuCamForShip::distance);
  r.Field("height", &MenuCamForShip::height);
  r.Field("heightDamping", &MenuCamForShip::heightDamping);
  r.Field("rotationDamping", &MenuCamForShip::rotationDamping);
}

}  // namespace harbour
