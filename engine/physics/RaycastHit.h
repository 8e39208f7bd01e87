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

// Where a shape swept along a straight line first met a solid.
struct SweepHit {
  Collider* collider = nullptr;
  float fraction = 0;  // of the way, 0..1
  Vec3 point{0};       // world
  Vec3 normal{0};      // world, pointing from the solid towards the swept shape
};

// How deep a shape sits inside one solid: moving it `depth` along `normal` frees it of that one.
struct Penetration {
  Collider* collider = nullptr;
  Vec3 normal{0};  // world, unit, pointing out of the solid
  float depth = 0;
};

}  // namespace engine
