#pragma once
// A plane that takes off past the ship: when the player's ship enters this volume the
// first of Toys races down the runway and lifts its nose.
#include <vector>
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

class Airoplane1Dash : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> Toys;

  void OnTriggerEntered(engine::Collider& other) override;
};

}  // namespace harbour
