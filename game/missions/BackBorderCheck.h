#pragma once
// The stern sensor: backing into the water's edge (a volume tagged "Border") stops the
// ship dead and holds reverse off while the stern is there; going ahead frees it.
#include "engine/scene/Component.h"

namespace harbour {

class BackBorderCheck : public engine::Component {
 public:
  static bool Is_Back;  // the stern is inside a border volume
  void OnTriggerEntered(engine::Collider& other) override;
  void OnTriggerLeft(engine::Collider& other) override;
};

}  // namespace harbour
