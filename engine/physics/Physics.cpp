/*
 * Looks up the world's PhysicsWorld on each call and hands the query to it, so the shared gravity
 * is the only state kept here. MoveAndSlide adds logic of its own: it first pushes the shape out
 * of what it overlaps, then sweeps it along the wanted way, each sweep starting where the last one
 * stopped.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {

Vec3 Physics::gravity{0, -9.81f, 0};

ENGINE_STATICS(Physics) { r.Static("gravity", &Physics::gravity); }

std::optional<RaycastHit> Physics::Raycast(World& world, const Vec3& origin, const Vec3& direction, float maxDistance,
                                           LayerMask mask, bool hitTriggers) {
  PhysicsWorld* physics = world.GetSystem<PhysicsWorld>();
  // A world without physics gives the same answer as a miss, so callers cannot tell the two apart.
  if (!physics) return std::nullopt;
  return physics->Raycast(origin, direction, maxDistance, mask, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(World& world, const Vec3& origin, const Vec3& direction, float maxDistance,
                                            LayerMask mask, bool hitTriggers) {
  PhysicsWorld* physics = world.GetSystem<PhysicsWorld>();
  if (!physics) return {};
  return physics->RaycastAll(origin, direction, maxDistance, mask, hitTriggers);
}

std::optional<RaycastHit> Physics::RaycastPast(World& world, const GameObject& own, const Vec3& origin,
                                               const Vec3& direction, float maxDistance, LayerMask mask) {
  PhysicsWorld* physics = world.GetSystem<PhysicsWorld>();
  if (!physics) return std::nullopt;
  return physics->RaycastPast(own, origin, direction, maxDistance, mask);
}

std::optional<SweepHit> Physics::SweepShape(World& world, const Collider& shape, const Quat& rotation, const Vec3& from,
                                            const Vec3& to, LayerMask mask) {
  PhysicsWorld* physics = world.GetSystem<PhysicsWorld>();
  if (!physics) return std::nullopt;
  return physics->SweepShape(shape, rotation, from, to, mask);
}

std::vector<Penetration> Physics::Penetrations(World& world, const Collider& shape, const Vec3& position,
                                               const Quat& rotation, LayerMask mask) {
  PhysicsWorld* physics = world.GetSystem<PhysicsWorld>();
  if (!physics) return {};
  return physics->Penetrations(shape, position, rotation, mask);
}

namespace {
constexpr float kSkin = 0.02f;     // the gap kept between a moved shape and what it meets
constexpr int kFreeingPasses = 4;  // overlaps resolved one at a time, deepest first
constexpr int kSlides = 3;         // a corner can take a wall and then another
// Caps the push at five times the depth, since depth / cosine grows without bound as a normal
// nears vertical.
constexpr float kMinPushCosine = 0.2f;

// The result is not normalized again: it may be shorter than `v`, or zero, so its length must be
// checked before dividing.
Vec3 Flatten(Vec3 v, bool horizontal) {
  if (horizontal) v.y = 0;
  return v;
}
}  // namespace

Physics::Move Physics::MoveAndSlide(World& world, const Collider& shape, const Vec3& position, const Quat& rotation,
                                    const Vec3& delta, LayerMask mask, bool horizontal) {
  Move move;
  move.position = move.freed = position;
  PhysicsWorld* physics = world.GetSystem<PhysicsWorld>();
  if (!physics) {
    move.position += delta;
    return move;
  }
  for (int pass = 0; pass < kFreeingPasses; ++pass) {
    // Asked anew on each pass because a push can end other overlaps or cause new ones; what is
    // left after the last pass stays.
    std::optional<Penetration> inside = physics->DeepestPenetration(shape, move.position, rotation, mask);
    if (!inside) break;
    const Penetration& deepest = *inside;
    Vec3 out = Flatten(deepest.normal, horizontal);
    float length = glm::length(out);
    if (length < 1e-4f) break;  // only a push straight up or down would free it
    out /= length;
    // A sideways push must go further than the depth when the solid's normal leans.
    float cosine = std::max(glm::dot(out, deepest.normal), kMinPushCosine);
    // With depth 0.3 and a normal of (0.6, 0.8, 0) flattened to (1, 0, 0), the cosine is 0.6 and
    // the push 0.3 / 0.6 + 0.02 = 0.52.
    move.position += out * (deepest.depth / cosine + kSkin);
    move.pushed = true;
    move.normal = out;
  }
  move.freed = move.position;
  Vec3 remaining = Flatten(delta, horizontal);
  for (int slide = 0; slide < kSlides; ++slide) {
    float length = glm::length(remaining);
    // Also keeps the divisions by `length` below from meeting zero.
    if (length < 1e-5f) break;
    std::optional<SweepHit> hit = physics->SweepShape(shape, rotation, move.position, move.position + remaining, mask);
    if (!hit) {
      move.position += remaining;
      break;
    }
    Vec3 normal = Flatten(hit->normal, horizontal);
    // A floor or ceiling leaves no sideways normal; facing straight back instead cancels the rest
    // of the way, so the move ends here.
    if (glm::length(normal) < 1e-4f) normal = -remaining / length;
    normal = glm::normalize(normal);
    move.blocked = true;
    move.normal = normal;
    Vec3 direction = remaining / length;
    // A way of 1 hit at fraction 0.5 advances 0.48; a hit nearer than the skin advances nothing
    // rather than backing up.
    move.position += direction * std::max(0.0f, hit->fraction * length - kSkin);
    remaining *= 1 - hit->fraction;
    // For example, (1, 0, 1) left against a normal of (-1, 0, 0) becomes (0, 0, 1).
    remaining -= normal * glm::dot(remaining, normal);  // what is left runs along the solid
  }
  return move;
}

}  // namespace engine
