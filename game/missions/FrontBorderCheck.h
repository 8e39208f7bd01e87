#pragma once
// The bow sensor: sailing into the water's edge (a volume tagged "Border") cuts the
// throttle so the ship slows to a halt; leaving it releases the ship.
#include "engine/scene/Component.h"

namespace harbour {

class FrontBorderCheck : public engine::Component {
 public:
  static bool Is_Front;  // the bow is inside a border volume
  void OnTriggerEntered(engine::Collider& other) override;
  void OnTriggerLeft(engine::Collider& other) override;
};

}  // namespace harbour
