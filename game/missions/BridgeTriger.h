#pragma once
// A lifting bridge: anything sailing into its volume raises both leaves.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace harbour {

class BridgeTriger : public engine::Component {
 public:
  engine::Ref<engine::GameObject> bridgeGate_1;
  engine::Ref<engine::GameObject> bridgeGate_2;

  void OnTriggerEntered(engine::Collider& other) override;
};

}  // namespace harbour
