#pragma once
// Questions put to the Bullet world on behalf of one collider or a ray, answered in terms
// of registered colliders. Internal to engine/physics.
#include <optional>
#include <vector>

#include "engine/physics/PhysicsState.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Layers.h"

namespace engine {

// Colliders the probe's shape overlaps at its current pose that it may sense as a pair.
void FindOverlaps(btCollisionWorld& world, ColliderState& probe, std::vector<ColliderState*>& out);

// Colliders it may sense that its shape meets on the straight way from `from` to `to`.
void FindSwept(btCollisionWorld& world, const ColliderState& mover, const btTransform& from, const btTransform& to,
               std::vector<ColliderState*>& out);

// Every collider on the segment whose layer is in the mask, unsorted.
void CastRay(const btCollisionWorld& world, const btVector3& from, const btVector3& to, LayerMask mask,
             bool hitTriggers, std::vector<RaycastHit>& out);
// The nearest of them (the lower instance id of two at the same distance), without sorting.
std::optional<RaycastHit> CastRayNearest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                                         LayerMask mask, bool hitTriggers);

}  // namespace engine
