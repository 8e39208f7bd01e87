#include "engine/physics/PhysicsQueries.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

// The user index must be read before the user pointer is cast, since it tells which type the
// pointer has. A standalone object ignores childIndex; a body needs a valid one, so asking with -1
// gives null for a body.
ColliderState* ColliderOf(const btCollisionObject* object, int childIndex) {
  if (object->getUserIndex() == kColliderObject) return static_cast<ColliderState*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyObject) return nullptr;
  auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
  if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
  return ColliderOf(compound->getChildShape(childIndex));
}

// At least one side must be a trigger, and colliders of the same body or the same scene object do
// not sense each other. The result is the same with the arguments swapped as long as the layer
// matrix is symmetric.
bool MaySense(const ColliderState& a, const ColliderState& b) {
  if (&a == &b || !(a.isTrigger || b.isTrigger)) return false;
  // Two standalone colliders both have a null body, so the null test keeps them from counting as
  // one body.
  if (a.body && a.body == b.body) return false;
  if (&a.collider->gameObject() == &b.collider->gameObject()) return false;
  return a.matrix->Collide(a.layer, b.layer);
}

namespace {

// A first cut on whole Bullet objects before any shape is tested.
bool ObjectMaySense(const ColliderState& self, const btCollisionObject* other) {
  if (other == self.object.get()) return false;
  // layerBits is the union over all members, so a body can pass here through one member while
  // another is on a layer that does not collide. Each hit member is therefore tested again with
  // MaySense.
  if (const BodyState* body = BodyOf(other)) {
    // A body's compound holds only solids, so only a trigger can sense one of them.
    return self.isTrigger && body != self.body && (self.matrix->rows[self.layer & 31] & body->layerBits);
  }
  const ColliderState* o = ColliderOf(other, -1);
  return o && MaySense(self, *o);
}

// Whether two boxes are surely apart: some axis, among the faces' normals of either and the
// cross products of their edges, holds them more than a millimetre apart. Bullet's box keeps
// its margin inside its extents (GJK tests the box shrunk by the margin and rounded by it
// again), so its exact test, which reports a contact only at a depth below zero, would find
// none either; anything closer is left to it. Boxes whose bounds meet and shapes do not are
// common case for a long ship at an angle, and GJK's penetration search is costly.
bool BoxesApart(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b, const btTransform& poseB) {
  constexpr btScalar kClearance = btScalar(1e-3);
  constexpr btScalar kParallel = btScalar(1e-5);  // keeps near-parallel edges' axes conservative
  const btVector3 ha = a.getHalfExtentsWithMargin();
  const btVector3 hb = b.getHalfExtentsWithMargin();
  const btMatrix3x3& ba = poseA.getBasis();
  const btMatrix3x3& bb = poseB.getBasis();
  // B's axes and the centres' offset in A's frame.
  const btMatrix3x3 r = ba.transposeTimes(bb);
  const btVector3 t = ba.transpose() * (poseB.getOrigin() - poseA.getOrigin());
  btScalar ar[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) ar[i][j] = std::abs(r[i][j]) + kParallel;
  for (int i = 0; i < 3; ++i)
    if (std::abs(t[i]) - (ha[i] + hb[0] * ar[i][0] + hb[1] * ar[i][1] + hb[2] * ar[i][2]) > kClearance) return true;
  for (int j = 0; j < 3; ++j) {
    const btScalar along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(along) - (ha[0] * ar[0][j] + ha[1] * ar[1][j] + ha[2] * ar[2][j] + hb[j]) > kClearance) return true;
  }
  // A's axis i across B's axis j (unit vectors' cross products are at most unit long, so a
  // gap over the clearance along one is over it along the unit axis too).
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      const btScalar reach = ha[i1] * ar[i2][j] + ha[i2] * ar[i1][j] + hb[j1] * ar[i][j2] + hb[j2] * ar[i][j1];
      if (std::abs(along) - reach > kClearance) return true;
    }
  }
  return false;
}

// One of the box tests above on two Bullet objects: false unless both are boxes.
template <typename BoxTest>
bool BothBoxesAnd(const btCollisionObject& a, const btCollisionObject& b, BoxTest test) {
  const btCollisionShape* sa = a.getCollisionShape();
  const btCollisionShape* sb = b.getCollisionShape();
  if (sa->getShapeType() != BOX_SHAPE_PROXYTYPE || sb->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  return test(*static_cast<const btBoxShape*>(sa), a.getWorldTransform(), *static_cast<const btBoxShape*>(sb),
              b.getWorldTransform());
}

// How far apart a sphere and a box are as Bullet's exact test measures them: from the
// sphere's centre to the box's core (the box without its margin, which is what GJK tests)
// less both margins, a sphere's margin being its radius. Below zero they overlap (by how
// much is not told once the centre is within the core). Not a number unless the two objects
// are a sphere and a box. The star rings' triggers are spheres, and GJK's penetration search
// for one against a ship's box costs more than the rest of a step's trigger tests together.
btScalar SphereBoxGap(const btCollisionObject& a, const btCollisionObject& b) {
  const int ta = a.getCollisionShape()->getShapeType(), tb = b.getCollisionShape()->getShapeType();
  const btCollisionObject* sphere = ta == SPHERE_SHAPE_PROXYTYPE ? &a : tb == SPHERE_SHAPE_PROXYTYPE ? &b : nullptr;
  const btCollisionObject* box = ta == BOX_SHAPE_PROXYTYPE ? &a : tb == BOX_SHAPE_PROXYTYPE ? &b : nullptr;
  if (!sphere || !box) return std::numeric_limits<btScalar>::quiet_NaN();
  const auto& ball = *static_cast<const btSphereShape*>(sphere->getCollisionShape());
  const auto& block = *static_cast<const btBoxShape*>(box->getCollisionShape());
  const btVector3 p = box->getWorldTransform().invXform(sphere->getWorldTransform().getOrigin());
  const btVector3 h = block.getHalfExtentsWithoutMargin();
  const btVector3 outside(std::max(std::abs(p.x()) - h.x(), btScalar(0)),
                          std::max(std::abs(p.y()) - h.y(), btScalar(0)),
                          std::max(std::abs(p.z()) - h.z(), btScalar(0)));
  return outside.length() - ball.getRadius() - block.getMargin();
}

// Further apart or deeper in than this, a sphere and a box are taken as Bullet's exact test
// would find them without running it.
constexpr btScalar kSphereBoxClearance = btScalar(1e-3);

bool SurelyApart(const btCollisionObject& a, const btCollisionObject& b) {
  return BothBoxesAnd(a, b, BoxesApart) || SphereBoxGap(a, b) > kSphereBoxClearance;
}

// Whether two boxes surely penetrate: their cores (each box without its margin, which is what
// GJK tests) overlap by more than a millimetre along every axis among the faces' normals of
// either and the cross products of their edges, so no axis can hold them apart. Bullet's
// exact test reports such a pair at a depth below zero after a costly penetration search.
bool BoxesOverlap(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b, const btTransform& poseB) {
  constexpr btScalar kClearance = btScalar(1e-3);
  constexpr btScalar kDegenerate = btScalar(1e-3);  // cross products shorter than this are no axis
  const btVector3 ha = a.getHalfExtentsWithoutMargin();
  const btVector3 hb = b.getHalfExtentsWithoutMargin();
  const btMatrix3x3& ba = poseA.getBasis();
  const btMatrix3x3& bb = poseB.getBasis();
  const btMatrix3x3 r = ba.transposeTimes(bb);
  const btVector3 t = ba.transpose() * (poseB.getOrigin() - poseA.getOrigin());
  btScalar ar[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) ar[i][j] = std::abs(r[i][j]);
  for (int i = 0; i < 3; ++i)
    if (!(std::abs(t[i]) + kClearance < ha[i] + hb[0] * ar[i][0] + hb[1] * ar[i][1] + hb[2] * ar[i][2])) return false;
  for (int j = 0; j < 3; ++j) {
    const btScalar along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (!(std::abs(along) + kClearance < ha[0] * ar[0][j] + ha[1] * ar[1][j] + ha[2] * ar[2][j] + hb[j])) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // A's axis i across B's axis j is as long as the sine between them.
      const btScalar length = std::sqrt(std::max(btScalar(0), 1 - r[i][j] * r[i][j]));
      if (length < kDegenerate) continue;  // parallel edges: the faces' normals decide
      const btScalar along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      const btScalar reach = ha[i1] * ar[i2][j] + ha[i2] * ar[i1][j] + hb[j1] * ar[i][j2] + hb[j2] * ar[i][j1];
      if (!(std::abs(along) + kClearance * length < reach)) return false;
    }
  }
  return true;
}

// Whether two boxes surely overlap where their cores (each without its margin) may not, or
// only barely: a point of each core found nearer the other than both margins less a
// millimetre shows that the shapes Bullet tests, the cores rounded by the margins, overlap
// by more than that. Each point is taken as the one of its core nearest the other's last, a
// few times over, which nears the cores' closest points from afar. A ship's box crossing
// the edge of a zone passes through this band, where GJK's penetration search is costly.
bool BoxCoresWithinMargins(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b,
                           const btTransform& poseB) {
  constexpr btScalar kClearance = btScalar(1e-3);
  constexpr int kRounds = 4;
  const btScalar reach = a.getMargin() + b.getMargin() - kClearance;
  if (!(reach > 0)) return false;
  auto nearestIn = [](const btTransform& pose, const btVector3& h, const btVector3& p) {
    const btVector3 local = pose.invXform(p);
    return pose * btVector3(std::clamp(local.x(), -h.x(), h.x()), std::clamp(local.y(), -h.y(), h.y()),
                            std::clamp(local.z(), -h.z(), h.z()));
  };
  const btVector3 ha = a.getHalfExtentsWithoutMargin();
  const btVector3 hb = b.getHalfExtentsWithoutMargin();
  btVector3 onB = poseB.getOrigin();
  for (int round = 0; round < kRounds; ++round) {
    const btVector3 onA = nearestIn(poseA, ha, onB);
    onB = nearestIn(poseB, hb, onA);
    if ((onA - onB).length2() < reach * reach) return true;
  }
  return false;
}

bool SurelyMeet(const btCollisionObject& a, const btCollisionObject& b) {
  return BothBoxesAnd(a, b, BoxesOverlap) || BothBoxesAnd(a, b, BoxCoresWithinMargins) ||
         SphereBoxGap(a, b) < -kSphereBoxClearance;
}

// One collider can yield several contact points or hits. The search is linear but keeps the order
// in which colliders were first found.
void AddOnce(std::vector<ColliderState*>& out, ColliderState* c) {
  if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(ColliderState& self, const btCollisionObject* probe, std::vector<ColliderState*>& out)
      : self(self), probe(probe), out(out) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!ObjectMaySense(self, other) || SurelyApart(*probe, *other)) return false;
    if (SurelyMeet(*probe, *other)) {  // a standalone box: no exact test needed
      AddOnce(out, ColliderOf(other, -1));
      return false;
    }
    return true;
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (point.getDistance() >= 0) return 0;  // near but not inside
    // Bullet may hand the pair over in either order, so the side that is not the probe is picked
    // by comparing objects.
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
    // For a compound, Bullet puts the child's index in m_triangleIndex. A plain convex object has
    // no shape info, and -1 is enough because ColliderOf ignores the index there.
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
struct RayCollector final : RayTrace {
  RayCollector(const btVector3& from, const btVector3& to, LayerMask mask, bool hitTriggers,
               std::vector<RaycastHit>* out, std::optional<RaycastHit>* nearest = nullptr)
      : RayTrace(from, to), mask(mask), hitTriggers(hitTriggers), out(out), nearest(nearest) {}

  // A body passes if any member's layer is in the mask; Hit then applies the full test to the
  // member actually struck.
  bool Accept(const btCollisionObject& object) override {
    if (const BodyState* body = BodyOf(&object)) return (body->layerBits & mask.value) != 0;
    const ColliderState* c = ColliderOf(&object, -1);
    return c && Wanted(*c);
  }

  void Hit(const btCollisionObject& object, int child, btScalar fraction, const btVector3& normal) override {
    ColliderState* c = ColliderOf(&object, child);
    if (!c || !Wanted(*c)) return;
    RaycastHit h;
    h.collider = c->collider;
    h.point = ToVec3(from.lerp(to, fraction));
    h.normal = ToVec3(normal);
    h.distance = float(fraction * (to - from).length());
    // In collect-all mode the limit is never lowered, so every hit on the segment gets through.
    if (out) {
      out->push_back(h);
      return;
    }
    // Reached only without `out`, so `nearest` must then be non-null. A first hit at fraction 0.5
    // lowers the limit to about 0.5000051: one at 0.6 is dropped later, while an equal one still
    // arrives to be compared by id.
    if (!*nearest || h.distance < (*nearest)->distance ||
        (h.distance == (*nearest)->distance && h.collider->instanceId() < (*nearest)->collider->instanceId()))
      *nearest = h;
    // Just past the nearest so far, so a hit at the same distance still comes in for the tie.
    limit = std::min<btScalar>(limit, fraction * (1 + 1e-5f) + 1e-7f);
  }

  bool Wanted(const ColliderState& c) const {
    return mask.Contains(c.layer) && (hitTriggers || !c.isTrigger) &&
           !(skip && c.collider->gameObject().IsChildOf(*skip));
  }

  const GameObject* skip = nullptr;
  LayerMask mask;
  bool hitTriggers;
  std::vector<RaycastHit>* out;
  std::optional<RaycastHit>* nearest;
};

// Where the segment p + t d, t in [0, 1], enters a box of half extents h about the origin;
// no hit when it starts inside.
bool RayBox(const btVector3& p, const btVector3& d, const btVector3& h, btScalar& t, btVector3& normal) {
  // Clips the segment against the three pairs of faces, keeping the latest entry and earliest
  // exit. With p = (-3,0,0), d = (4,0,0) and h = (1,1,1), the x faces give near 0.5 and far 1, so
  // t is 0.5 and the normal (-1,0,0).
  btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
  int axis = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: dividing would blow up, and the segment either stays between
    // them or misses the box.
    if (std::abs(d[i]) < btScalar(1e-12)) {
      if (p[i] < -h[i] || p[i] > h[i]) return false;
      continue;
    }
    btScalar near = (-h[i] - p[i]) / d[i], far = (h[i] - p[i]) / d[i];
    btScalar sign = -1;
    // Travelling in the negative direction meets the positive face first, so the normal's sign
    // flips along with the order.
    if (near > far) {
      std::swap(near, far);
      sign = 1;
    }
    if (near > enter) {
      enter = near;
      axis = i;
      side = sign;
    }
    leave = std::min(leave, far);
    if (enter > leave) return false;
  }
  // The axis stays -1 when d is practically zero. A negative entry means the start is inside the
  // box or already past it.
  if (axis < 0 || enter < 0 || enter > 1) return false;
  t = enter;
  normal = btVector3(0, 0, 0);
  normal[axis] = side;
  return true;
}

// The same for a sphere of radius r about the origin.
bool RaySphere(const btVector3& p, const btVector3& d, btScalar r, btScalar& t, btVector3& normal) {
  // Solves a t² + 2 b t + c = 0 and takes the smaller root, the entry point. With p = (-3,0,0), d
  // = (4,0,0) and r = 1: a = 16, b = -12, c = 8, disc = 16, so the root is (12 - 4) / 16 = 0.5.
  const btScalar a = d.length2();
  const btScalar b = p.dot(d);
  const btScalar c = p.length2() - r * r;
  if (a <= 0 || c <= 0) return false;  // no way, or starting inside
  const btScalar disc = b * b - a * c;
  if (disc < 0) return false;
  const btScalar root = (-b - std::sqrt(disc)) / a;
  if (root < 0 || root > 1) return false;
  t = root;
  normal = (p + d * root).normalized();
  return true;
}

// Bullet's own test for shapes without an exact one here.
struct SingleShapeRay final : btCollisionWorld::RayResultCallback {
  SingleShapeRay() { m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; }  // tighter hits
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool normalInWorldSpace) override {
    m_closestHitFraction = hit.m_hitFraction;
    m_collisionObject = hit.m_collisionObject;
    normal = normalInWorldSpace ? hit.m_hitNormalLocal
                                : hit.m_collisionObject->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
    return hit.m_hitFraction;
  }
  btVector3 normal{0, 0, 0};
};

}  // namespace

RayTrace::RayTrace(const btVector3& rayFrom, const btVector3& rayTo) : from(rayFrom), to(rayTo) {
  btVector3 direction = to - from;
  const btScalar length = direction.length();
  if (length > 0) direction /= length;
  for (int i = 0; i < 3; ++i) {
    m_rayDirectionInverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
    m_signs[i] = m_rayDirectionInverse[i] < 0;
  }
  m_lambda_max = length;
  const btScalar pad = btScalar(1e-3) * (1 + length);
  lo_ = from;
  lo_.setMin(to);
  hi_ = from;
  hi_.setMax(to);
  lo_ -= btVector3(pad, pad, pad);
  hi_ += btVector3(pad, pad, pad);
}

void RayTrace::Run(const btCollisionWorld& world) {
  const_cast<btBroadphaseInterface*>(world.getBroadphase())->rayTest(from, to, *this);
}

void RayTrace::RunOver(const btBroadphaseProxy* proxy) {
  // The broadphase's own test of a leaf against the ray, on the leaf's own bounds, after a
  // cheaper look at the box around the ray (a little larger, so it never refuses a leaf that
  // the test would take).
  const btDbvtVolume& volume = static_cast<const btDbvtProxy*>(proxy)->leaf->volume;
  const btVector3& mins = volume.Mins();
  const btVector3& maxs = volume.Maxs();
  if (mins.x() > hi_.x() || maxs.x() < lo_.x() || mins.y() > hi_.y() || maxs.y() < lo_.y() || mins.z() > hi_.z() ||
      maxs.z() < lo_.z())
    return;
  const btVector3 bounds[2] = {volume.Mins(), volume.Maxs()};
  btScalar enter = 1;
  if (btRayAabb2(from, m_rayDirectionInverse, m_signs, bounds, enter, 0, m_lambda_max)) process(proxy);
}

void RayTrace::RunOver(const std::vector<const btBroadphaseProxy*>& proxies) {
  for (const btBroadphaseProxy* proxy : proxies) RunOver(proxy);
}

bool RayTrace::process(const btBroadphaseProxy* proxy) {
  if (limit <= 0) return false;
  const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
  // Accept runs first so that rejected objects cost no shape test. The -1 says no compound member
  // has been chosen yet.
  if (Accept(object)) TestShape(object, *object.getCollisionShape(), object.getWorldTransform(), -1);
  return true;
}

void RayTrace::TestShape(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
                         int child) {
  btScalar t = 0;
  btVector3 normal;
  bool hit = false;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
    case SPHERE_SHAPE_PROXYTYPE: {
      const btTransform toLocal = pose.inverse();
      const btVector3 p = toLocal * from;
      // The direction is only rotated, not translated or normalized, so t in local space is the
      // same fraction of the way as in the world.
      const btVector3 d = toLocal.getBasis() * (to - from);
      hit = shape.getShapeType() == BOX_SHAPE_PROXYTYPE
                ? RayBox(p, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), t, normal)
                : RaySphere(p, d, static_cast<const btSphereShape&>(shape).getRadius(), t, normal);
      if (hit) normal = pose.getBasis() * normal;
      break;
    }
    case COMPOUND_SHAPE_PROXYTYPE: {
      const auto& compound = static_cast<const btCompoundShape&>(shape);
      // Each child is tested at its own world pose and reports its own hit, so one compound can
      // produce several; the compound itself reports none.
      for (int i = 0; i < compound.getNumChildShapes(); ++i)
        TestShape(object, *compound.getChildShape(i), pose * compound.getChildTransform(i), i);
      return;
    }
    default: {
      SingleShapeRay single;
      // Starting from the current limit lets Bullet discard anything farther than what is already
      // accepted.
      single.m_closestHitFraction = limit;
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                      btTransform(btQuaternion::getIdentity(), to),
                                      const_cast<btCollisionObject*>(&object), &shape, pose, single);
      hit = single.hasHit();
      t = single.m_closestHitFraction;
      // Normalizing a near-zero vector would give garbage, so it is passed on as it is.
      normal = single.normal.fuzzyZero() ? single.normal : single.normal.normalized();
      break;
    }
  }
  // The comparison includes equality so that a hit exactly at the limit, such as t = 1 at the
  // ray's end, still counts.
  if (hit && t <= limit) Hit(object, child, t, normal);
}

namespace {

// The triggers the probe meets, all of them standalone (all a solid can sense): those whose
// bounds meet its own are tested pair by pair, as the broadphase walk would have found them.
// `triggers` are in order of the low x of their bounds.
bool BoundsMeet(const btVector3& lo, const btVector3& hi, const TriggerBounds& t) {
  return (lo.x() <= t.hi.x()) & (hi.x() >= t.lo.x()) & (lo.y() <= t.hi.y()) & (hi.y() >= t.lo.y()) &
         (lo.z() <= t.hi.z()) & (hi.z() >= t.lo.z());
}

// Metres past a moving probe's bounds that the triggers it keeps near it are looked for in.
constexpr btScalar kNearMargin = 2;

void FindTriggersMet(btCollisionWorld& world, ColliderState& probe, btCollisionObject& object, const Neighbours& near,
                     std::vector<ColliderState*>& out) {
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  OverlapCollector collect(probe, &object, out);
  auto test = [&](const TriggerBounds& t) {
    if (!BoundsMeet(lo, hi, t) || !ObjectMaySense(probe, t.trigger->object.get()) ||
        SurelyApart(object, *t.trigger->object))
      return;
    if (SurelyMeet(object, *t.trigger->object)) {
      AddOnce(out, t.trigger);
      return;
    }
    world.contactPairTest(&object, t.trigger->object.get(), collect);
  };
  if (!near.carried) {
    for (const TriggerBounds& t : *near.triggers) {
      if (t.lo.x() > hi.x()) break;  // in order of lo.x: none further on meets the probe
      test(t);
    }
    return;
  }
  // The triggers on no body near the probe, looked for again when one of them changed or the
  // probe's bounds left the box they were looked for in, then those on bodies.
  NearTriggers& kept = probe.near;
  const bool within = lo.x() >= kept.lo.x() && lo.y() >= kept.lo.y() && lo.z() >= kept.lo.z() &&
                      hi.x() <= kept.hi.x() && hi.y() <= kept.hi.y() && hi.z() <= kept.hi.z();
  if (kept.epoch != near.stillEpoch || !within) {
    const btVector3 margin(kNearMargin, kNearMargin, kNearMargin);
    kept.epoch = near.stillEpoch;
    kept.lo = lo - margin;
    kept.hi = hi + margin;
    kept.still.clear();
    for (const TriggerBounds& t : *near.triggers) {
      if (t.lo.x() > kept.hi.x()) break;
      if (!t.carried && BoundsMeet(kept.lo, kept.hi, t)) kept.still.push_back(t);
    }
  }
  for (const TriggerBounds& t : kept.still) test(t);
  for (const TriggerBounds* t : *near.carried) test(*t);
}

// A trigger meets solids too: those of the filed squares its bounds reach into and the bodies
// whose broadphase bounds meet its own, as the broadphase walk would have found them, then
// the triggers. False, having tested nothing, when the solids cannot be gathered.
bool FindAllMet(btCollisionWorld& world, ColliderState& probe, const Neighbours& near,
                std::vector<ColliderState*>& out) {
  btCollisionObject& object = *probe.object;
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  // The solids of the squares within a margin of its bounds, gathered again only when it
  // leaves that box or the solids are filed again; those its bounds meet are the same.
  NearSolids& kept = probe.nearSolids;
  const bool within = lo.x() >= kept.lo.x() && lo.y() >= kept.lo.y() && lo.z() >= kept.lo.z() &&
                      hi.x() <= kept.hi.x() && hi.y() <= kept.hi.y() && hi.z() <= kept.hi.z();
  const std::vector<const btBroadphaseProxy*>* solids = &kept.solids;
  if (kept.epoch != near.solidsEpoch || !within) {
    static const std::vector<std::unique_ptr<BodyState>> kNoBodies;
    const btVector3 margin(kNearMargin, kNearMargin, kNearMargin);
    kept.epoch = near.solidsEpoch;
    kept.lo = lo - margin;
    kept.hi = hi + margin;
    if (!near.solids->Gather(kept.lo, kept.hi, kNoBodies, kept.solids)) {
      // Too many squares with the margin: this step's own, as they stand.
      kept.epoch = ~std::uint64_t(0);
      if (!near.solids->Gather(lo, hi, kNoBodies, *near.scratch)) return false;
      solids = near.scratch;
    }
  }
  OverlapCollector collect(probe, &object, out);
  const btDbvtVolume bounds = btDbvtVolume::FromMM(lo, hi);
  auto test = [&](const btBroadphaseProxy* proxy) {
    if (!Intersect(static_cast<const btDbvtProxy*>(proxy)->leaf->volume, bounds)) return;
    auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (collect.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) world.contactPairTest(&object, other, collect);
  };
  for (const btBroadphaseProxy* proxy : *solids) test(proxy);
  for (const auto& b : *near.bodies)
    if (const btBroadphaseProxy* proxy = b->body->getBroadphaseHandle()) test(proxy);
  FindTriggersMet(world, probe, object, near, out);
  return true;
}

}  // namespace

void FindOverlaps(btCollisionWorld& world, ColliderState& probe, std::vector<ColliderState*>& out,
                  const Neighbours* near) {
  const bool listed = near && near->triggers;
  if (probe.object) {
    if (listed && !probe.isTrigger) {
      FindTriggersMet(world, probe, *probe.object, *near, out);
      return;
    }
    if (listed && near->solids && near->bodies && near->scratch && FindAllMet(world, probe, *near, out)) return;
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
  if (listed && !probe.isTrigger) {
    FindTriggersMet(world, probe, alone, *near, out);
    return;
  }
  OverlapCollector collect(probe, &alone, out);
  world.contactTest(&alone, collect);
}

void FindSwept(btCollisionWorld& world, const ColliderState& mover, const btTransform& from, const btTransform& to,
               std::vector<ColliderState*>& out) {
  // The mover's stored pose is not used, only the two given transforms, so the caller decides
  // which rotation the shape has along the way.
  SweepCollector collect(mover, out);
  world.convexSweepTest(mover.shape.get(), from, to, collect);
}

namespace {

constexpr float kFileMargin = 0.1f;        // more than a broadphase leaf ever reaches past its bounds
constexpr std::uint32_t kMaxFiled = 4096;  // squares one solid is filed under, else it is everywhere

std::uint64_t SquareKey(std::int64_t x, std::int64_t z) {
  return (std::uint64_t(std::uint32_t(std::int32_t(x))) << 32) | std::uint32_t(std::int32_t(z));
}

void Trace(RayTrace& ray, const btCollisionWorld& world, bool hitTriggers, StaticSolids* solids,
           const std::vector<std::unique_ptr<BodyState>>* bodies) {
  if (hitTriggers || !solids || !bodies || !solids->Trace(ray, *bodies)) ray.Run(world);
}

}  // namespace

void RangeTable::Reset(size_t count) {
  size_t size = 16;
  int bits = 4;
  while (size < 2 * count) {
    size *= 2;
    ++bits;
  }
  slots_.assign(size, Slot{});
  mask_ = size - 1;
  shift_ = 64 - bits;
}

void RangeTable::Add(std::uint64_t key, Range range) {
  size_t i = Home(key);
  while (slots_[i].range.begin != slots_[i].range.end) i = (i + 1) & mask_;
  slots_[i] = {key, range};
}

void StaticSolids::Build(const std::vector<std::unique_ptr<ColliderState>>& colliders) {
  solids_.clear();
  filed_.clear();
  everywhere_.clear();
  std::vector<std::pair<std::uint64_t, std::uint32_t>> filing;
  for (const auto& c : colliders) {
    if (!c->object || !c->inWorld || c->isTrigger) continue;
    const btBroadphaseProxy* proxy = c->object->getBroadphaseHandle();
    if (!proxy) continue;
    const auto index = std::uint32_t(solids_.size());
    solids_.push_back(proxy);
    const auto x0 = std::int64_t(std::floor((proxy->m_aabbMin.x() - kFileMargin) / kSquare));
    const auto x1 = std::int64_t(std::floor((proxy->m_aabbMax.x() + kFileMargin) / kSquare));
    const auto z0 = std::int64_t(std::floor((proxy->m_aabbMin.z() - kFileMargin) / kSquare));
    const auto z1 = std::int64_t(std::floor((proxy->m_aabbMax.z() + kFileMargin) / kSquare));
    if ((x1 - x0 + 1) * (z1 - z0 + 1) > kMaxFiled) {
      everywhere_.push_back(index);
      continue;
    }
    for (std::int64_t x = x0; x <= x1; ++x)
      for (std::int64_t z = z0; z <= z1; ++z) filing.emplace_back(SquareKey(x, z), index);
  }
  std::sort(filing.begin(), filing.end());
  size_t squares = 0;
  for (size_t i = 0; i < filing.size(); ++i) squares += i == 0 || filing[i].first != filing[i - 1].first;
  squares_.Reset(squares);
  for (size_t i = 0; i < filing.size();) {
    size_t j = i;
    while (j < filing.size() && filing[j].first == filing[i].first) filed_.push_back(filing[j++].second);
    squares_.Add(filing[i].first, {std::uint32_t(filed_.size() - (j - i)), std::uint32_t(filed_.size())});
    i = j;
  }
  seen_.assign(solids_.size(), 0);
  trace_ = 0;
}

bool StaticSolids::Trace(RayTrace& ray, const std::vector<std::unique_ptr<BodyState>>& bodies) {
  // The squares the ray's way over the ground crosses, one after another.
  const btVector3& from = ray.from;
  const btVector3 way = ray.to - ray.from;
  if (!std::isfinite(from.x()) || !std::isfinite(from.z()) || !std::isfinite(ray.to.x()) || !std::isfinite(ray.to.z()))
    return false;
  auto x = std::int64_t(std::floor(from.x() / kSquare));
  auto z = std::int64_t(std::floor(from.z() / kSquare));
  const auto xEnd = std::int64_t(std::floor(ray.to.x() / kSquare));
  const auto zEnd = std::int64_t(std::floor(ray.to.z() / kSquare));
  const std::int64_t count = std::abs(xEnd - x) + std::abs(zEnd - z) + 1;
  if (count > kMaxSquares) return false;
  if (++trace_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    trace_ = 1;
  }
  const int stepX = way.x() > 0 ? 1 : -1;
  const int stepZ = way.z() > 0 ? 1 : -1;
  // The ray's fraction at the next square's edge along each axis, and from edge to edge.
  const btScalar inf = BT_LARGE_FLOAT;
  const btScalar dx = way.x() != 0 ? kSquare / std::abs(way.x()) : inf;
  const btScalar dz = way.z() != 0 ? kSquare / std::abs(way.z()) : inf;
  btScalar nextX = way.x() != 0 ? (btScalar(x + (stepX > 0)) * kSquare - from.x()) / way.x() : inf;
  btScalar nextZ = way.z() != 0 ? (btScalar(z + (stepZ > 0)) * kSquare - from.z()) / way.z() : inf;
  auto testSquare = [&](std::int64_t sx, std::int64_t sz) {
    const RangeTable::Range* range = squares_.Find(SquareKey(sx, sz));
    if (!range) return;
    for (std::uint32_t i = range->begin; i < range->end; ++i) {
      const std::uint32_t solid = filed_[i];
      if (seen_[solid] == trace_) continue;
      seen_[solid] = trace_;
      ray.RunOver(solids_[solid]);
    }
  };
  for (std::int64_t n = 0; n < count; ++n) {
    testSquare(x, z);
    if (x == xEnd && z == zEnd) break;
    // Into the next square; where the ray meets a corner, the squares on both sides too, so
    // that rounding never skips one.
    if (nextX < nextZ) {
      x += stepX;
      nextX += dx;
    } else if (nextZ < nextX) {
      z += stepZ;
      nextZ += dz;
    } else {
      testSquare(x + stepX, z);
      testSquare(x, z + stepZ);
      x += stepX;
      z += stepZ;
      nextX += dx;
      nextZ += dz;
    }
  }
  for (std::uint32_t solid : everywhere_) ray.RunOver(solids_[solid]);
  for (const auto& b : bodies)
    if (const btBroadphaseProxy* proxy = b->body->getBroadphaseHandle()) ray.RunOver(proxy);
  return true;
}

bool StaticSolids::Gather(const btVector3& lo, const btVector3& hi,
                          const std::vector<std::unique_ptr<BodyState>>& bodies,
                          std::vector<const btBroadphaseProxy*>& out) {
  out.clear();
  if (!std::isfinite(lo.x()) || !std::isfinite(lo.z()) || !std::isfinite(hi.x()) || !std::isfinite(hi.z()))
    return false;
  const auto x0 = std::int64_t(std::floor((lo.x() - kFileMargin) / kSquare));
  const auto x1 = std::int64_t(std::floor((hi.x() + kFileMargin) / kSquare));
  const auto z0 = std::int64_t(std::floor((lo.z() - kFileMargin) / kSquare));
  const auto z1 = std::int64_t(std::floor((hi.z() + kFileMargin) / kSquare));
  if ((x1 - x0 + 1) * (z1 - z0 + 1) > kMaxSquares) return false;
  if (++trace_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    trace_ = 1;
  }
  for (std::int64_t x = x0; x <= x1; ++x)
    for (std::int64_t z = z0; z <= z1; ++z) {
      const RangeTable::Range* range = squares_.Find(SquareKey(x, z));
      if (!range) continue;
      for (std::uint32_t i = range->begin; i < range->end; ++i) {
        const std::uint32_t solid = filed_[i];
        if (seen_[solid] == trace_) continue;
        seen_[solid] = trace_;
        out.push_back(solids_[solid]);
      }
    }
  for (std::uint32_t solid : everywhere_) out.push_back(solids_[solid]);
  for (const auto& b : bodies)
    if (const btBroadphaseProxy* proxy = b->body->getBroadphaseHandle()) out.push_back(proxy);
  return true;
}

void CastRay(const btCollisionWorld& world, const btVector3& from, const btVector3& to, LayerMask mask,
             bool hitTriggers, std::vector<RaycastHit>& out, StaticSolids* solids,
             const std::vector<std::unique_ptr<BodyState>>* bodies) {
  RayCollector collect(from, to, mask, hitTriggers, &out);
  Trace(collect, world, hitTriggers, solids, bodies);
}

std::optional<RaycastHit> CastRayNearest(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                                         LayerMask mask, bool hitTriggers, StaticSolids* solids,
                                         const std::vector<std::unique_ptr<BodyState>>* bodies,
                                         const GameObject* skip) {
  std::optional<RaycastHit> nearest;
  RayCollector collect(from, to, mask, hitTriggers, nullptr, &nearest);
  collect.skip = skip;
  Trace(collect, world, hitTriggers, solids, bodies);
  return nearest;
}

}  // namespace engine
