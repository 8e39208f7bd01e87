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

class GameObject;
class World;

struct Physics {
  static Vec3 gravity;  // read by every physics world each step

  static std::optional<RaycastHit> Raycast(World& world, const Vec3& origin, const Vec3& direction,
                                           float maxDistance = std::numeric_limits<float>::infinity(),
                                           LayerMask mask = LayerMask::Everything(), bool hitTriggers = false);
  static std::vector<RaycastHit> RaycastAll(World& world, const Vec3& origin, const Vec3& direction,
                                            float maxDistance = std::numeric_limits<float>::infinity(),
                                            LayerMask mask = LayerMask::Everything(), bool hitTriggers = false);
  // The nearest solid on the ray that is not on `own` or below it (PhysicsWorld::RaycastPast).
  static std::optional<RaycastHit> RaycastPast(World& world, const GameObject& own, const Vec3& origin,
                                               const Vec3& direction, float maxDistance, LayerMask mask);

  // Shape sweeps and overlaps for objects moved by hand (PhysicsWorld::SweepShape).
  static std::optional<SweepHit> SweepShape(World& world, const Collider& shape, const Quat& rotation, const Vec3& from,
                                            const Vec3& to, LayerMask mask);
  static std::vector<Penetration> Penetrations(World& world, const Collider& shape, const Vec3& position,
                                               const Quat& rotation, LayerMask mask);

  // Moves an object whose solid `shape` must not pass into solids of `mask`: frees it from
  // any it already sits in (sideways only when `horizontal`), then goes `delta` from there,
  // stopping short of the first solid met and sliding along it for what is left of the way.
  struct Move {
    Vec3 position{0};
    Vec3 freed{0};         // where it stood once freed, before going on
    bool pushed = false;   // it had to be freed from something it sat in
    bool blocked = false;  // something stood in its way
    Vec3 normal{0};        // of the last thing met, pointing away from it
  };
  static Move MoveAndSlide(World& world, const Collider& shape, const Vec3& position, const Quat& rotation,
                           const Vec3& delta, LayerMask mask, bool horizontal);
};

}  // namespace engine
