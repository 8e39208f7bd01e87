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
  rotationvalue = engine::Repeat360(rotationvalue + wheel->rpm() * 6 * time().deltaTime);
  const engine::Quat spin = engine::EulerToQuat({rotationvalue, wheel->steerAngle, 0});
  // The collider's own ray from the last physics step: down from its centre, as long as the
  // suspension's travel and the tyre's radius.
  engine::Transform* parent = transform().parent();
  if (wheel->isGrounded() && parent && parent == axle.parent()) {
    // Beside its collider under one parent, as on a car: placed in the parent's space, which
    // needs no pose of the collider's own in the world.
    const engine::Vec3 up = parent->rotation() * (axle.localRotation() * engine::kUp);
    transform().SetLocalPosition(parent->InverseTransformPoint(wheel->groundPoint() + up * wheel->radius));
    transform().SetLocalRotation(axle.localRotation() * spin);
    return;
  }
  const engine::Vec3 up = axle.up();
  const engine::Vec3 at = wheel->isGrounded() ? wheel->groundPoint() + up * wheel->radius
                                              : wheel->WorldCenter() - up * wheel->suspensionDistance;
  transform().SetPositionAndRotation(at, axle.rotation() * spin);
}

ENGINE_COMPONENT(wheelalign) {
  r.Field("rotationvalue", &wheelalign::rotationvalue);
  r.Field("corresponding", &wheelalign::corresponding);
}

}  // namespace harbour
