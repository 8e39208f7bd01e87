#include "game/missions/wheelalign.h"

#include "engine/data/Codec.h"
#include "engine/data/Registry.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/GameObject.h"

namespace harbour {

void wheelalign::Validate() const {
  if (!corresponding) throw engine::FieldCheck("corresponding", "names no wheel collider");
}

void wheelalign::Update() {
  engine::WheelCollider* wheel = corresponding.get();
  if (!wheel) return;
  const engine::Transform& axle = wheel->transform();
  const engine::Vec3 up = axle.up();
  // The collider's own ray from the last physics step: down from its centre, as long as the
  // suspension's travel and the tyre's radius.
  const engine::Vec3 at = wheel->isGrounded() ? wheel->groundPoint() + up * wheel->radius
                                              : wheel->WorldCenter() - up * wheel->suspensionDistance;
  rotationvalue = engine::Repeat360(rotationvalue + wheel->rpm() * 6 * time().deltaTime);
  transform().SetPositionAndRotation(at, axle.rotation() * engine::EulerToQuat({rotationvalue, wheel->steerAngle, 0}));
}

ENGINE_COMPONENT(wheelalign) {
  r.Field("rotationvalue", &wheelalign::rotationvalue);
  r.Field("corresponding", &wheelalign::corresponding);
}

}  // namespace harbour
