#pragma once
// One place a ray met a collider.
#include "engine/core/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0};       // world
  Vec3 normal{0};      // world, the surface's outward normal
  float distance = 0;  // from the ray's origin
};

}  // namespace engine
