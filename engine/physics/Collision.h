#pragma once
// What a component learns when a solid contact begins: the other party and how they met.
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's object
  Rigidbody* rigidbody = nullptr;    // the other collider's body, null when static
  Collider* thisCollider = nullptr;  // which of the receiver's colliders was touched
  Vec3 point{0};                     // world contact point (the deepest one)
  Vec3 normal{0};                    // world, pointing from the other collider to this one
  Vec3 relativeVelocity{0};          // other's velocity minus this side's, before the step
};

}  // namespace engine
