#include "engine/physics/PhysicsQueries.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

ColliderState* ColliderOf(const btCollisionObject* object, int childIndex) {
  if (object->getUserIndex() == kColliderObject) return static_cast<ColliderState*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyObject) return nullptr;
  auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
  if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
  return ColliderOf(compound->getChildShape(childIndex));
}

bool MaySense(const ColliderState& a, const ColliderState& b) {
  if (&a == &b || !(a.isTrigger || b.isTrigger)) return false;
  if (a.body && a.body == b.body) return false;
  if (&a.collider->gameObject() == &b.collider->gameObject()) return false;
  return a.matrix->Collide(a.layer, b.layer);
}

namespace {

// A first cut on whole Bullet objects before any shape is tested.
bool ObjectMaySense(const ColliderState& self, const btCollisionObject* other) {
  if (other == self.object.get()) return false;
  if (const BodyState* body = BodyOf(other)) {
    // A body's compound holds only solids, so only a trigger can sense one of them.
    return self.isTrigger && body != self.body && (self.matrix->rows[self.layer & 31] & body->layerBits);
  }
  const ColliderState* o = ColliderOf(other, -1);
  return o && MaySense(self, *o);
}

void AddOnce(std::vector<ColliderState*>& out, ColliderState* c) {
  if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(ColliderState& self, const btCollisionObject* probe, std::vector<ColliderState*>& out)
      : self(self), probe(probe), out(out) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ObjectMaySense(self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (point.getDistance() >= 0) return 0;  // near but not inside
    const btCollisionObjectWrapper* other = a->getCollisionObject() == probe ? b : a;
    // For a member of a compound the wrapper carries the member's own shape.
    ColliderState* o = ColliderOf(other->getCollisionShape());
    if (o && MaySense(self, *o)) AddOnce(out, o);
    return 0;
  }

  ColliderState& self;
  const btCollisionObject* probe;
  std::vector<ColliderState*>& out;
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  SweepCollector(const ColliderState& self, std::vector<ColliderState*>& out) : self(self), out(out) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ObjectMaySense(self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool) override {
    int child = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : -1;
    ColliderState* o = ColliderOf(hit.m_hitCollisionObject, child);
    if (o && MaySense(self, *o)) AddOnce(out, o);
    return m_closestHitFraction;  // left at 1: every hit along the way counts, not just the first
  }

  const ColliderState& self;
  std::vector<ColliderState*>& out;
};

// Every hit into `out`, or with `nearest` only the nearest one (the lower instance id on a
// tie), the ray shortened as hits come so that farther colliders are not tested at all.
struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(const btVector3& from, const btVector3& to, LayerMask mask, bool hitTriggers,
               std::vector<RaycastHit>* out, std::optional<RaycastHit>* nearest = nullptr)
      : from(from), to(to), mask(mask), hitTriggers(hitTriggers), out(out), nearest(nearest) {
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // tighter hits on boxes
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (const BodyState* body = BodyOf(object)) return (body->layerBits & mask.value) != 0;
    const ColliderState* c = ColliderOf(object, -1);
    return c && Wanted(*c);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool normalInWorldSpace) override {
    int child = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : -1;
    ColliderState* c = ColliderOf(hit.m_collisionObject, child);
    if (!c || !Wanted(*c)) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace
                           ? hit.m_hitNormalLocal
                           : hit.m_collisionObject->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
    RaycastHit h;
    h.collider = c->collider;
    h.point = ToVec3(from.lerp(to, hit.m_hitFraction));
    h.normal = ToVec3(normal.fuzzyZero() ? normal : normal.normalized());
    h.distance = float(hit.m_hitFraction * (to - from).length());
    if (out) {
      out->push_back(h);
      return m_closestHitFraction;  // keep collecting
    }
    if (!*nearest || h.distance < (*nearest)->distance ||
        (h.distance == (*nearest)->distance && h.collider->instanceId() < (*nearest)->collider->instanceId()))
      *nearest = h;
    // Just past the nearest so far, so a hit at the same distance still comes in for the tie.
    m_closestHitFraction = std::min<btScalar>(m_closestHitFraction, hit.m_hitFraction * (1 + 1e-5f) + 1e-7f);
    return m_closestHitFraction;
  }

  bool Wanted(const ColliderState& c) const { return mask.Contains(c.layer) && (hitTriggers || !c.isTrigger); }

  btVector3 from, to;
  LayerMask mask;
  bool hitTriggers;
  std::vector<RaycastHit>* out;
  std::optional<RaycastHit>* nearest;
};

}  // namespace

void FindOverlaps(btCollisionWorld& world, ColliderState& probe, std::vector<ColliderState*>& out) {
  if (probe.object) {
    OverlapCollector collect(probe, probe.object.get(), out);
    world.contactTest(probe.object.get(), collect);
    return;
  }
  // A member of a body's compound: test its own shape alone at its pose.
  btCollisionObject alone;
  alone.setCollisionShape(probe.shape.get());
  alone.setWorldTransform(probe.pose);
  alone.setUserPointer(&probe);
  alone.setUserIndex(kColliderObject);
  OverlapCollector collect(probe, &alone, out);
  world.contactTest(&alone, collect);
}

void FindSwept(btCollisionWorld& world, const ColliderState& mover, const btTransform& from, const btTransform& to,
               std::vector<ColliderState*>& out) {
  SweepCollector collect(mover, out);
  world.convexSweepTest(mover.shape.get(), from, to, collect);
}

void CastRay(const btCollisionWorld& world, const btVector3& from, const btVector3& to, LayerMask mask,
             bool hitTriggers, std::vector<RaycastHit>& out) {
  RayCollector collect(from, to, mask, hitTriggers, &out);
  world.rayTest(from, to, collect);
}

std::optional<RaycastHit> CastRayNearest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                                         LayerMask mask, bool hitTriggers) {
  std::optional<RaycastHit> nearest;
  RayCollector collect(from, to, mask, hitTriggers, nullptr, &nearest);
  world.rayTest(from, to, collect);
  return nearest;
}

}  // namespace engine
