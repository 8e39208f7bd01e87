#pragma once
// A ship that waits: its rigid body is held kinematic until the player's ship enters this
// object's trigger volume, and from then on physics (and whatever drives it) moves it.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace harbour {

class aishipstart : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ship;  // has a rigid body

  void Start() override;
  void OnTriggerEntered(engine::Collider& other) override;
};

}  // namespace harbour
