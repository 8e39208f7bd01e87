#pragma once
// A shuttle between two marked ends: it heads for `finalPosition`, then back for
// `initialPosition`, turning when its trigger meets a turn marker ("Wp2" sends it back,
// "Wp1" out again). Each frame it closes a tenth per second of the distance to the end it
// heads for, so it slows as the end comes near and the markers stand short of the ends. It
// faces one fixed heading each way. With a dynamic rigid body it is moved by its velocity,
// so the player's ship and other traffic stop it; otherwise it is placed.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Rigidbody;
}

namespace harbour {

class StraightVehicle : public engine::Component {
 public:
  engine::Ref<engine::GameObject> initialPosition;
  engine::Ref<engine::GameObject> finalPosition;
  bool GO = false;  // heading back to initialPosition

  static constexpr float kHeadingBack = 166;
  static constexpr float kHeadingOut = 346.4f;
  static constexpr float kApproachRate = 0.1f;  // of the distance left, per second

  void Start() override;
  void Update() override;
  void OnTriggerEntered(engine::Collider& other) override;

 private:
  engine::Rigidbody* body_ = nullptr;
};

}  // namespace harbour
