#pragma once
// Keeps a visible wheel on its wheel collider: on the ground where the collider's ray meets
// it (hanging at full travel where it meets nothing), turned by the collider's steering and
// spinning with its rpm. What the tyre touches stays where it is: the wheel never takes
// other objects along.
#include "engine/core/Ref.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Component.h"

namespace harbour {

class wheelalign : public engine::Component {
 public:
  float rotationvalue = 0;  // the wheel's spin so far, degrees
  engine::Ref<engine::WheelCollider> corresponding;

  void Validate() const override;
  void Update() override;
};

}  // namespace harbour
