#pragma once
// World-wide physics settings and queries for code that has a World but not its
// PhysicsWorld at hand. Queries on a world without a PhysicsWorld find nothing.
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Layers.h"

namespace engine {

class World;

struct Physics {
  static Vec3 gravity;  // read by every physics world each step

  static std::optional<RaycastHit> Raycast(World& world, const Vec3& origin, const Vec3& direction,
                                           float maxDistance = std::numeric_limits<float>::infinity(),
                                           LayerMask mask = LayerMask::Everything(), bool hitTriggers = false);
  static std::vector<RaycastHit> RaycastAll(World& world, const Vec3& origin, const Vec3& direction,
                                            float maxDistance = std::numeric_limits<float>::infinity(),
                                            LayerMask mask = LayerMask::Everything(), bool hitTriggers = false);
};

}  // namespace engine
