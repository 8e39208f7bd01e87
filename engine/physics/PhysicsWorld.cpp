#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelVehicles.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr float kSweepMinDistance = 1e-4f;  // moves shorter than this are not swept
constexpr float kContactSlop = 1e-3f;       // contact points this close count as touching
constexpr float kPoseTolerance = 1e-5f;
constexpr float kMinMass = 1e-6f;
// Metres a trigger's broadphase bounds reach past its shape: one carried along at a few
// metres a second is moved in the broadphase every half second or so.
constexpr float kTriggerSlack = 2;
constexpr btScalar kBroadphasePadding = 0.5f;  // metres a moving leaf's broadphase bounds reach past it
// Metres between a shape query's box and something's bounds beyond which Bullet's exact test
// is not run: far more than any contact it reports (its margins are a few centimetres).
constexpr float kSweepReach = 0.5f;
constexpr std::uint64_t kSolidsSettleSteps = 30;  // steps without a static solid changing before they are filed

// The layer bits one side of a broadphase pair stands for.
struct Side {
  bool trigger = false;
  bool dynamic = false;
  unsigned layers = 0;
  unsigned collides = 0;
};

Side SideOf(const btCollisionObject* object) {
  if (const BodyState* body = BodyOf(object)) return {false, !body->kinematic, body->layerBits, body->collideBits};
  const ColliderState* c = ColliderOf(object, -1);
  if (!c) return {};
  return {c->isTrigger, false, 1u << (c->layer & 31), c->matrix->rows[c->layer & 31]};
}

// Decides which Bullet objects the solver looks at: no triggers (they are worked out after
// the step), no pairs without a dynamic body, and only layers that collide.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    Side a = SideOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    Side b = SideOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (a.trigger || b.trigger || !(a.dynamic || b.dynamic)) return false;
    return (a.collides & b.layers) && (b.collides & a.layers);
  }
};

// The same layer test for single members of a body, which the broadphase cannot see apart.
bool MembersCollide(const btCollisionShape* a, const btCollisionShape* b) {
  const ColliderState* ca = ColliderOf(a);
  const ColliderState* cb = ColliderOf(b);
  return !ca || !cb || ca->matrix->Collide(ca->layer, cb->layer);
}

bool NearlyEqual(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > kPoseTolerance * kPoseTolerance) return false;
  for (int i = 0; i < 3; ++i)
    if ((a.getBasis()[i] - b.getBasis()[i]).length2() > kPoseTolerance * kPoseTolerance) return false;
  return true;
}

// Compared flag by flag: the arrays' own comparison calls out to memcmp, for every body at
// every sync.
bool SameFlags(const std::array<bool, 3>& a, const std::array<bool, 3>& b) {
  return (a[0] == b[0]) & (a[1] == b[1]) & (a[2] == b[2]);
}

// Where a collider's shape sits in the world: its object's pose moved by `center`.
btTransform ColliderPose(const Collider& c) {
  const Transform& t = c.transform();
  return btTransform(ToBt(t.rotation()), ToBt(t.TransformPoint(c.center)));
}

// A body's Bullet frame: the object's pose moved to the centre of mass.
btTransform BodyFrame(const Rigidbody& rb) {
  const Transform& t = rb.transform();
  return btTransform(ToBt(t.rotation()), ToBt(t.TransformPoint(rb.centerOfMass)));
}

// Where a member's shape sits in its body's frame, given its pose in the world. One on the
// body's own object keeps its place there however the object moves, so it is worked out from
// its centre's offset from the centre of mass alone: from the two poses in the world, rounding
// a few hundred metres out moved it by a few hundredths of a millimetre every step or two
// (and had the body's inertia worked out again each time).
btTransform MemberPlace(const BodyState& b, const Collider& c, const btTransform& pose) {
  if (&c.gameObject() != &b.rigidbody->gameObject()) return b.body->getWorldTransform().inverse() * pose;
  const Transform& t = c.transform();
  const Vec3 offset = glm::conjugate(t.rotation()) * (glm::mat3(t.localToWorld()) * (c.center - b.centerOfMass));
  return btTransform(btMatrix3x3::getIdentity(), ToBt(offset));
}

// A pair still inside after a step, with the structure epoch at which nobody heard its stays
// as it stood then: only the pass over the stays changes that, so a pair that was quiet at an
// epoch that still holds is passed over without being looked up.
struct Staying {
  PairKey key;
  std::uint64_t quiet = 0;
};

struct ContactBegin {
  PairKey key;
  Ref<Collider> a, b;
  btVector3 point{0, 0, 0};
  btVector3 normalOnB{0, 0, 0};  // from b towards a
  btVector3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
  float depth = 0;
};

// Bullet's default pools hold 4096 contact manifolds and 4096 collision algorithms, about
// 4 MB made and written through when the world is; scenes here keep a handful of pairs in
// contact at once. Past the pools Bullet allocates each one on its own, with the same results.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 128;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
  return info;
}

// Bullet's world, with work skipped that gives nothing new. Before its contacts are found, a
// step looks for bodies fast enough to pass through something (by Bullet's swept-sphere
// clamp) by predicting every body's pose again, from the velocities and poses it has just
// predicted the same poses from. Those are kept as the bodies' interpolation poses, so the
// move is read from there, and the search runs only when some body moves that far. And the
// damping's factors, two powers for every body every step, are kept while its damping holds.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  // As Bullet's own: each moving body damped, then its pose at the end of the step predicted.
  // The damping is Bullet's applyDamping, the velocities scaled by the same factors in the same
  // way; the rest of that call, its additional damping, is off on every body made here.
  void predictUnconstraintMotion(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody& body = *m_nonStaticRigidBodies[i];
      if (body.isStaticOrKinematicObject()) continue;
      if (BodyState* state = BodyOf(&body)) {
        const btScalar linear = state->linearDamping.Of(body.getLinearDamping(), timeStep);
        const btScalar angular = state->angularDamping.Of(body.getAngularDamping(), timeStep);
        const btVector3& v = body.getLinearVelocity();
        body.setLinearVelocity(btVector3(v.x() * linear, v.y() * linear, v.z() * linear));
        const btVector3& w = body.getAngularVelocity();
        body.setAngularVelocity(btVector3(w.x() * angular, w.y() * angular, w.z() * angular));
      } else {
        body.applyDamping(timeStep);
      }
      body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
    }
  }

  // As Bullet's own: every active object's broadphase bounds set again, a moving body's
  // reaching from its pose to the one it is predicted at. The bounds at its pose are the ones
  // the last write-back found while the body stands there still.
  void updateAabbs() override {
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* object = m_collisionObjects[i];
      if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
      const BodyState* b = BodyOf(object);
      if (!b || !getDispatchInfo().m_useContinuous || object->isStaticOrKinematicObject() || !b->BoundsHold()) {
        updateSingleAabb(object);
        continue;
      }
      btVector3 lo = b->boundsLo, hi = b->boundsHi;
      btVector3 ahead0, ahead1;
      object->getCollisionShape()->getAabb(object->getInterpolationWorldTransform(), ahead0, ahead1);
      ahead0 -= threshold;
      ahead1 += threshold;
      lo.setMin(ahead0);
      hi.setMax(ahead1);
      if ((hi - lo).length2() < btScalar(1e12))
        m_broadphasePairCache->setAabb(object->getBroadphaseHandle(), lo, hi, m_dispatcher1);
      else
        updateSingleAabb(object);  // Bullet's own way with bounds that large
    }
  }

  // With no contact manifold and no constraint there is nothing to solve: Bullet's solver then
  // only gives the bodies of the islands that are awake the velocities of their forces and
  // gyroscopic impulse over the step. That is done here as the solver does it, without setting
  // up its own copies of the bodies or iterating over no rows.
  void solveConstraints(btContactSolverInfo& info) override {
    if (getNumConstraints() != 0 || m_dispatcher1->getNumManifolds() != 0) {
      btDiscreteDynamicsWorld::solveConstraints(info);
      return;
    }
    struct FreeBodies final : btSimulationIslandManager::IslandCallback {
      const btContactSolverInfo* info = nullptr;
      void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold**, int, int) override {
        for (int i = 0; i < numBodies; ++i) FreeStep(*bodies[i], *info);
      }
    } islands;
    islands.info = &info;
    m_islandManager->buildAndProcessIslands(m_dispatcher1, this, &islands);
  }

  // Whether the gyroscopic impulse of a body that does not turn and has no torque is a zero
  // (of either sign), which then leaves its turn a positive zero as it would be without: its
  // pose and inertia finite, with no product of two of its inertias past a float's range.
  static bool GyroscopicImpulseIsZero(const btRigidBody& body, const btVector3& torque) {
    const btVector3& w = body.getAngularVelocity();
    if (!(w.x() == 0 && w.y() == 0 && w.z() == 0 && torque.x() == 0 && torque.y() == 0 && torque.z() == 0))
      return false;
    const btVector3& inverse = body.getInvInertiaDiagLocal();
    for (int i = 0; i < 3; ++i)
      if (!(inverse[i] == 0 || inverse[i] >= btScalar(1e-15))) return false;
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    for (int i = 0; i < 3; ++i)
      if (!std::isfinite(basis[i].x()) || !std::isfinite(basis[i].y()) || !std::isfinite(basis[i].z())) return false;
    return true;
  }

  // One body as Bullet's solver leaves it with nothing to solve, in its order of float
  // operations: its velocity changes from the solve, all zero, added first (which turns a
  // negative zero positive), then the forces' and the gyroscopic impulses.
  static void FreeStep(btCollisionObject& object, const btContactSolverInfo& info) {
    object.setCompanionId(-1);
    btRigidBody* body = btRigidBody::upcast(&object);
    if (!body || !(body->getInvMass() || body->isKinematicObject())) return;
    const btScalar step = info.m_timeStep;
    const btVector3 force = body->getTotalForce() * body->getInvMass() * step;
    btVector3 torque = body->getTotalTorque() * body->getInvInertiaTensorWorld() * step;
    if (body->getInvMass()) {
      const int flags = body->getFlags();
      if (flags & BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT)
        torque -=
            body->computeGyroscopicForceExplicit(info.m_maxGyroscopicForce) * body->getInvInertiaTensorWorld() * step;
      if (flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD)
        torque += body->computeGyroscopicImpulseImplicit_World(step);
      if ((flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY) && !GyroscopicImpulseIsZero(*body, torque))
        torque += body->computeGyroscopicImpulseImplicit_Body(step);
    }
    const btVector3 none(0, 0, 0);
    btVector3 linear = body->getLinearVelocity();
    btVector3 angular = body->getAngularVelocity();
    linear += none;
    angular += none;
    body->setLinearVelocity(linear + force);
    body->setAngularVelocity(angular + torque);
    if (info.m_splitImpulse) body->setWorldTransform(btTransform(body->getWorldTransform()));
    body->setCompanionId(-1);
  }

  void createPredictiveContacts(btScalar timeStep) override {
    releasePredictiveContacts();
    const int count = m_nonStaticRigidBodies.size();
    bool fast = false;
    for (int i = 0; i < count && !fast; ++i) {
      const btRigidBody& body = *m_nonStaticRigidBodies[i];
      if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
      const btScalar squareMotion =
          (body.getInterpolationWorldTransform().getOrigin() - body.getWorldTransform().getOrigin()).length2();
      fast = getDispatchInfo().m_useContinuous && body.getCcdSquareMotionThreshold() &&
             body.getCcdSquareMotionThreshold() < squareMotion;
    }
    if (fast) {
      createPredictiveContactsInternal(&m_nonStaticRigidBodies[0], count, timeStep);
      return;
    }
    for (int i = 0; i < count; ++i) m_nonStaticRigidBodies[i]->setHitFraction(1);
  }
};

}  // namespace

// What physics keeps on one scene object: its colliders and body. Watching the object's
// transform puts it on the moved list, so a sync touches only what moved.
struct Watch final : TransformWatcher {
  GameObject* object = nullptr;
  std::vector<Watch*>* moved = nullptr;
  std::vector<ColliderState*> colliders;
  BodyState* body = nullptr;
  bool queued = false;

  void TransformMoved() override {
    if (queued) return;
    queued = true;
    moved->push_back(this);
  }
};

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config{PoolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;
  std::unique_ptr<btDiscreteDynamicsWorld> world;

  LayerMatrix matrix;
  bool filtersChanged = false;
  bool topologyChanged = false;  // a body joined or left: colliders look for theirs again

  // Registration order keeps every walk, and so every event, in a repeatable order.
  std::vector<std::unique_ptr<ColliderState>> colliders;
  std::vector<std::unique_ptr<BodyState>> bodies;

  // Objects of registered colliders and bodies, and those moved since the last sync.
  std::unordered_map<const GameObject*, std::unique_ptr<Watch>> watches;
  std::vector<Watch*> movedObjects;
  std::vector<ColliderState*> rechecks;               // settings to read again at the next sync
  std::vector<ColliderState*> moving;                 // colliders whose `moved` is set, for this step
  std::vector<TriggerBounds> triggers;                // every trigger in Bullet (all standalone), by lo.x
  std::vector<const TriggerBounds*> carriedTriggers;  // those on bodies, for this step's probes
  std::uint64_t stillTriggersEpoch = 0;               // changes when a trigger on no body joins, leaves or moves

  TriggerPairs pairs;
  std::vector<PairKey> contacts;  // sorted
  std::uint64_t step = 0;
  std::unique_ptr<WheelVehicles> wheels;  // made when the first wheel joins
  // Changes whenever a static solid (a standalone collider that is no trigger) joins, leaves
  // or moves, or the layer matrix changes: what wheels found near them holds until then.
  std::uint64_t solidsEpoch = 0;
  std::uint64_t solidsChangedAt = 0;  // the step of the last change
  // The static solids filed for rays, as of solidsBuiltEpoch.
  StaticSolids staticSolids;
  std::uint64_t solidsBuiltEpoch = ~std::uint64_t(0);

  // Kept from step to step so a quiet step allocates nothing.
  std::vector<ColliderState*> found;
  std::vector<const btBroadphaseProxy*> nearSolids;  // a sweep's candidates
  std::vector<PairKey> touching, entered;
  std::vector<Staying> stays;
  std::uint64_t staysQuietAt = 0;  // the structure epoch whose quiet pairs `stays` leaves out
  std::vector<Staying> staysRest;
  std::vector<TriggerPair> left;
  std::vector<ContactBegin> begun;

  Impl() {
    world = std::make_unique<DynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
    world->getPairCache()->setOverlapFilterCallback(&filter);
    world->setGravity(btVector3(0, 0, 0));  // each body gets its own gravity every step
    world->setForceUpdateAllAabbs(false);   // only moving bodies; static ones when moved
    gCompoundChildShapePairCallback = &MembersCollide;
    // A moving leaf's bounds reach this far past its shape, so it is moved in the broadphase
    // (and its pairs looked for) only when it leaves them: a car at 10 m/s every few steps
    // instead of every step, as Bullet's own 5 cm had it. The pairs it keeps a little longer
    // cost the narrowphase next to nothing and change no contact.
    gDbvtMargin = kBroadphasePadding;
  }

  ~Impl() {
    if (wheels) wheels->Detach();
    // Bullet's world touches what it holds while it goes, so it goes first.
    for (auto& b : bodies) world->removeRigidBody(b->body.get());
    for (auto& c : colliders)
      if (c->object && c->inWorld) world->removeCollisionObject(c->object.get());
    world.reset();
  }

  // ------------------------------------------------------------ watching

  Watch& WatchOf(GameObject& object) {
    std::unique_ptr<Watch>& w = watches[&object];
    if (!w) {
      w = std::make_unique<Watch>();
      w->object = &object;
      w->moved = &movedObjects;
      object.transform.SetWatcher(w.get());
    }
    return *w;
  }

  void Unwatch(Watch& w) {
    if (!w.colliders.empty() || w.body) return;
    if (w.queued) std::erase(movedObjects, &w);
    if (w.object->transform.watcher() == &w) w.object->transform.SetWatcher(nullptr);
    watches.erase(w.object);
  }

  void SolidsChanged() {
    ++solidsEpoch;
    solidsChangedAt = step;
  }

  // The static solids filed for rays, or null while they are changing (a solid moved in the
  // last few steps): rays then walk the broadphase.
  StaticSolids* FiledSolids() {
    if (solidsBuiltEpoch == solidsEpoch) return &staticSolids;
    if (step < solidsChangedAt + kSolidsSettleSteps) return nullptr;
    staticSolids.Build(colliders);
    solidsBuiltEpoch = solidsEpoch;
    return &staticSolids;
  }

  void MarkMoved(ColliderState& s) {
    if (s.moved) return;
    s.moved = true;
    moving.push_back(&s);
  }

  void Recheck(ColliderState& s) {
    if (s.recheck) return;
    s.recheck = true;
    rechecks.push_back(&s);
  }

  // ------------------------------------------------------------ bodies

  void RefreshBodyFilter(BodyState& b) {
    b.layerBits = 0;
    b.collideBits = 0;
    for (ColliderState* m : b.members) {
      b.layerBits |= 1u << (m->layer & 31);
      b.collideBits |= matrix.rows[m->layer & 31];
    }
    world->refreshBroadphaseProxy(b.body.get());
  }

  void SetKinematic(BodyState& b, bool kinematic) {
    btRigidBody& body = *b.body;
    world->removeRigidBody(&body);
    if (kinematic) {
      body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setMassProps(0, btVector3(0, 0, 0));
      body.setActivationState(DISABLE_DEACTIVATION);
    } else {
      body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      body.forceActivationState(DISABLE_DEACTIVATION);  // no sleeping: a moved floor must not strand it
    }
    b.kinematic = kinematic;
    b.synced = false;
    // Bullet files a body as static or moving when it is added, by its mass at that moment.
    b.massDirty = true;
    UpdateMass(b);
    world->addRigidBody(&body);
  }

  void ApplySettings(BodyState& b) {
    Rigidbody& rb = *b.rigidbody;
    if (rb.isKinematic != b.kinematic) SetKinematic(b, rb.isKinematic);
    if (rb.mass != b.mass) {
      b.mass = rb.mass;
      b.massDirty = true;
    }
    if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
      b.drag = rb.drag;
      b.angularDrag = rb.angularDrag;
      // Bullet scales velocity by (1 - d)^seconds; this makes that e^(-drag * seconds).
      b.body->setDamping(1 - std::exp(-std::max(0.0f, b.drag)), 1 - std::exp(-std::max(0.0f, b.angularDrag)));
    }
    b.useGravity = rb.useGravity;
    if (!SameFlags(rb.freezePosition, b.freezePosition) || !SameFlags(rb.freezeRotation, b.freezeRotation)) {
      b.freezePosition = rb.freezePosition;
      b.freezeRotation = rb.freezeRotation;
      auto factor = [](const std::array<bool, 3>& frozen) {
        return btVector3(frozen[0] ? 0 : 1, frozen[1] ? 0 : 1, frozen[2] ? 0 : 1);
      };
      b.body->setLinearFactor(factor(b.freezePosition));
      b.body->setAngularFactor(factor(b.freezeRotation));
    }
    if (rb.centerOfMass != b.centerOfMass) {
      b.centerOfMass = rb.centerOfMass;
      b.synced = false;  // the frame moved under the members
      for (ColliderState* m : b.members) {
        m->synced = false;
        Recheck(*m);
      }
      b.massDirty = true;
    }
  }

  void SyncBody(BodyState& b) {
    ApplySettings(b);
    Transform& t = b.rigidbody->transform();
    if (b.synced && b.stamp == t.changeStamp()) return;
    t.localToWorld();  // a clean transform bumps its stamp on the next change
    b.stamp = t.changeStamp();
    b.synced = true;
    btTransform frame = BodyFrame(*b.rigidbody);
    b.body->setWorldTransform(frame);
    // A kinematic body keeps its old interpolation pose: Bullet derives its velocity from it.
    if (!b.kinematic) b.body->setInterpolationWorldTransform(frame);
    UpdateBounds(*b.body);
  }

  void UpdateMass(BodyState& b) {
    if (!b.massDirty) return;
    b.massDirty = false;
    btRigidBody& body = *b.body;
    if (b.kinematic) {
      body.setMassProps(0, btVector3(0, 0, 0));
    } else {
      float mass = std::max(b.mass, kMinMass);
      btVector3 inertia(mass / 6, mass / 6, mass / 6);  // a unit cube when it has no shape
      if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
      body.setMassProps(mass, inertia);
      body.updateInertiaTensor();
    }
    // Bullet's swept-sphere clamp keeps small fast bodies from passing through solids.
    btVector3 lo, hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = b.compound->getNumChildShapes() > 0 ? (hi - lo) * 0.5f : btVector3(0, 0, 0);
    float smallest = std::max(0.0f, std::min({half.x(), half.y(), half.z()}));
    body.setCcdMotionThreshold(smallest);
    body.setCcdSweptSphereRadius(smallest * 0.8f);
  }

  void ApplyGravity(BodyState& b) {
    if (b.kinematic) return;
    b.body->setGravity(b.useGravity ? ToBt(Physics::gravity) : btVector3(0, 0, 0));
  }

  // After the step: a dynamic body's simulated pose goes back to its transform.
  void WriteBack(BodyState& b) {
    if (b.kinematic) return;
    const btTransform& frame = b.body->getWorldTransform();
    Transform& t = b.rigidbody->transform();
    // Still where the transform has it? The centre first: a body under way fails there,
    // without its turn being made into a matrix.
    if (b.synced &&
        (frame.getOrigin() - ToBt(t.TransformPoint(b.rigidbody->centerOfMass))).length2() <=
            kPoseTolerance * kPoseTolerance &&
        NearlyEqual(frame, BodyFrame(*b.rigidbody)))
      return;
    Quat rotation = ToQuat(frame.getRotation());
    Vec3 offset = rotation * (t.lossyScale() * b.rigidbody->centerOfMass);
    t.SetPositionAndRotation(ToVec3(frame.getOrigin()) - offset, rotation);
    t.localToWorld();
    b.stamp = t.changeStamp();
    b.synced = true;
    UpdateBounds(*b.body);  // the step left the broadphase at the old pose
  }

  // A body's bounds in the broadphase, as Bullet's own update sets them. The step (and a sync
  // of a moving body) leaves its interpolation pose at its pose, so the bounds swept from one
  // to the other are the shape's bounds there, found once instead of twice.
  void UpdateBounds(btRigidBody& body) {
    if (!(body.getInterpolationWorldTransform() == body.getWorldTransform()) || !body.getBroadphaseHandle()) {
      world->updateSingleAabb(&body);
      return;
    }
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(body.getWorldTransform(), lo, hi);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    if ((hi - lo).length2() < btScalar(1e12)) {
      broadphase.setAabb(body.getBroadphaseHandle(), lo, hi, &dispatcher);
      // Kept for the next step's bounds, which start from the same pose.
      BodyState& b = *static_cast<BodyState*>(body.getUserPointer());
      b.boundsPose = body.getWorldTransform();
      b.boundsLo = lo;
      b.boundsHi = hi;
      b.boundsRevision = b.compound->getUpdateRevision();
    } else {
      world->updateSingleAabb(&body);  // Bullet's own way with bounds that large
    }
  }

  // ------------------------------------------------------------ colliders

  void RemoveFromBullet(ColliderState& s) {
    if (!s.inWorld) return;
    if (s.object) {
      if (s.isTrigger) {
        std::erase_if(triggers, [&](const TriggerBounds& t) { return t.trigger == &s; });
        ++stillTriggersEpoch;
      }
      if (!s.isTrigger) SolidsChanged();
      world->removeCollisionObject(s.object.get());
      s.object.reset();
    } else if (s.body) {
      BodyState& b = *s.body;
      b.compound->removeChildShape(s.shape.get());
      b.members.erase(std::remove(b.members.begin(), b.members.end(), &s), b.members.end());
      b.massDirty = true;
      RefreshBodyFilter(b);
    }
    s.inWorld = false;
  }

  int MemberIndex(const BodyState& b, const ColliderState& s) const {
    for (int i = 0; i < b.compound->getNumChildShapes(); ++i)
      if (b.compound->getChildShape(i) == s.shape.get()) return i;
    return -1;
  }

  void AddToBullet(ColliderState& s, BodyState* body, const btTransform& pose) {
    Collider& c = *s.collider;
    s.body = body;
    s.shape = c.CreateShape(s.scale);
    s.shape->setUserPointer(&s);
    if (body && !s.isTrigger) {
      body->compound->addChildShape(MemberPlace(*body, c, pose), s.shape.get());
      body->members.push_back(&s);
      body->massDirty = true;
      RefreshBodyFilter(*body);
      world->updateSingleAabb(body->body.get());
    } else {
      s.object = std::make_unique<btCollisionObject>();
      s.object->setCollisionShape(s.shape.get());
      s.object->setUserPointer(&s);
      s.object->setUserIndex(kColliderObject);
      int flags = btCollisionObject::CF_STATIC_OBJECT;
      if (s.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      s.object->setCollisionFlags(flags);
      // Asleep like Bullet's own static bodies: its bounds are updated only when we move it.
      s.object->setActivationState(ISLAND_SLEEPING);
      s.object->setWorldTransform(pose);
      AddStandalone(*s.object);
      if (s.isTrigger) {
        const btBroadphaseProxy* proxy = s.object->getBroadphaseHandle();
        triggers.push_back({proxy->m_aabbMin, proxy->m_aabbMax, &s, s.body != nullptr});
        KeepTriggerInOrder(triggers.size() - 1);
        ++stillTriggersEpoch;
      }
      if (!s.isTrigger) SolidsChanged();
    }
    s.inWorld = true;
  }

  // A standalone collider goes into the broadphase only, with the filter Bullet's world gives
  // a static object, and not into the world's list of objects: Bullet walks that list several
  // times a step (bounds, islands, kinematic state), and a standalone collider, asleep, in no
  // island and never solved, has nothing to do in any of those walks, so idle scenery would
  // cost every step. Bullet's removeCollisionObject still takes one out: it cleans the proxy
  // and then finds nothing in the list.
  void AddStandalone(btCollisionObject& o) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    o.setBroadphaseHandle(world->getBroadphase()->createProxy(
        lo, hi, o.getCollisionShape()->getShapeType(), &o, btBroadphaseProxy::StaticFilter,
        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter, world->getDispatcher()));
  }

  // A standalone trigger's bounds in the broadphase are kept loose, and set again only when
  // its shape moves out of them: whatever meets them tests the shape itself, and the solver
  // never pairs a trigger. A trigger carried along every step then seldom moves its leaf.
  void FitTriggerBounds(ColliderState& s) {
    btBroadphaseProxy* proxy = s.object->getBroadphaseHandle();
    if (!proxy) return;
    btVector3 lo, hi;
    s.shape->getAabb(s.object->getWorldTransform(), lo, hi);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    bool inside = true;
    for (int i = 0; i < 3; ++i)
      if (lo[i] < proxy->m_aabbMin[i] || hi[i] > proxy->m_aabbMax[i]) inside = false;
    if (inside) return;
    const btVector3 slack(kTriggerSlack, kTriggerSlack, kTriggerSlack);
    broadphase.setAabb(proxy, lo - slack, hi + slack, &dispatcher);
    for (size_t i = 0; i < triggers.size(); ++i)
      if (triggers[i].trigger == &s) {
        triggers[i].lo = proxy->m_aabbMin;
        triggers[i].hi = proxy->m_aabbMax;
        if (!triggers[i].carried) ++stillTriggersEpoch;
        KeepTriggerInOrder(i);
        break;
      }
  }

  // Moves the trigger at `index`, whose bounds changed, to its place in the list's order by
  // the low x of the bounds, so a probe can stop at the first trigger beyond its own reach.
  void KeepTriggerInOrder(size_t index) {
    auto at = triggers.begin() + std::ptrdiff_t(index);
    const auto before = [](const TriggerBounds& a, const TriggerBounds& b) { return a.lo.x() < b.lo.x(); };
    while (at != triggers.begin() && before(*at, *(at - 1))) {
      std::iter_swap(at, at - 1);
      --at;
    }
    while (at + 1 != triggers.end() && before(*(at + 1), *at)) {
      std::iter_swap(at, at + 1);
      ++at;
    }
  }

  BodyState* RegisteredBody(const Collider& c) const {
    Rigidbody* rb = c.attachedRigidbody();
    return rb ? rb->state_ : nullptr;
  }

  // Brings one collider's Bullet copy up to date with its component and transform.
  void SyncCollider(ColliderState& s) {
    Collider& c = *s.collider;
    Transform& t = c.transform();
    const bool paramsChanged = c.shapeParams() != s.params || c.isTrigger != s.isTrigger;
    const bool layerChanged = c.gameObject().layer != s.layer;
    const bool stampChanged = !s.synced || s.stamp != t.changeStamp() || c.center != s.center;
    if (!paramsChanged && !layerChanged && !stampChanged && !topologyChanged && s.inWorld) return;
    // Placed in its body before with this centre (a new centre of mass unsyncs it).
    const bool placed = s.synced && c.center == s.center;
    t.localToWorld();
    s.center = c.center;
    s.stamp = t.changeStamp();
    s.synced = true;

    BodyState* body = RegisteredBody(c);
    const Vec3 scale = t.lossyScale();
    const btTransform pose = ColliderPose(c);
    if (!s.inWorld || paramsChanged || layerChanged || scale != s.scale || body != s.body) {
      RemoveFromBullet(s);
      s.params = c.shapeParams();
      s.isTrigger = c.isTrigger;
      s.layer = c.gameObject().layer;
      s.scale = scale;
      AddToBullet(s, body, pose);
      MarkMoved(s);
    } else if (s.object) {
      s.object->setWorldTransform(pose);
      if (s.isTrigger) {
        FitTriggerBounds(s);
      } else {
        world->updateSingleAabb(s.object.get());
        SolidsChanged();
      }
    } else {
      BodyState& b = *s.body;
      // One on the body's own object keeps its place in the body as the object moves.
      if (!placed || &c.gameObject() != &b.rigidbody->gameObject()) {
        const btTransform local = MemberPlace(b, c, pose);
        int index = MemberIndex(b, s);
        if (index >= 0 && !NearlyEqual(local, b.compound->getChildTransform(index))) {
          b.compound->updateChildTransform(index, local);
          b.massDirty = true;
          world->updateSingleAabb(b.body.get());
        }
      }
    }
    if (!(pose == s.pose)) MarkMoved(s);
    s.pose = pose;
  }

  // Brings Bullet up to date with the scene: bodies' settings always (they are few), poses
  // and shapes only of what moved or asked to be read again. A body joining or leaving, or
  // the layer matrix changing, has every collider looked at once.
  void SyncAll() {
    bool everything = topologyChanged;
    if (filtersChanged) {
      filtersChanged = false;
      everything = true;
      SolidsChanged();
      for (auto& b : bodies) RefreshBodyFilter(*b);
      for (auto& c : colliders) {
        if (c->object) world->refreshBroadphaseProxy(c->object.get());
        MarkMoved(*c);
      }
    }
    for (auto& b : bodies) SyncBody(*b);
    if (everything) {
      for (auto& c : colliders) SyncCollider(*c);
      for (Watch* w : movedObjects) w->queued = false;
      movedObjects.clear();
      for (ColliderState* c : rechecks) c->recheck = false;
      rechecks.clear();
      topologyChanged = false;
    } else {
      SyncMoved();
    }
    for (auto& b : bodies) {
      UpdateMass(*b);
      ApplyGravity(*b);
    }
  }

  // What a query needs: poses and shapes as they stand. Settings of bodies wait for the step.
  void SyncForQuery() {
    if (filtersChanged || topologyChanged)
      SyncAll();
    else if (!movedObjects.empty() || !rechecks.empty())
      SyncMoved();
  }

  // The colliders of objects that moved, and those asked to be read again. A collider's
  // body is synced first, as its place in the body is worked out from the body's frame.
  void SyncMoved() {
    // Syncing may move nothing further (it only reads transforms), so the lists hold still.
    for (Watch* w : movedObjects)
      if (w->body) SyncBody(*w->body);
    for (Watch* w : movedObjects) {
      w->queued = false;
      for (ColliderState* c : w->colliders) SyncCollider(*c);
    }
    movedObjects.clear();
    for (ColliderState* c : rechecks) {
      c->recheck = false;
      SyncCollider(*c);
    }
    rechecks.clear();
  }

  // ------------------------------------------------------------ after the step

  // A pair found in this step: by overlap (inside at the end of the step) or only by a sweep.
  void Meet(ColliderState& a, ColliderState& b, bool swept) {
    const PairKey key = KeyOf(a.id, b.id);
    if (TriggerPair* p = pairs.Find(key)) {
      if (p->fresh) {
        if (!swept) p->swept = false;
      } else if (!swept) {
        p->met = step;  // still inside; a sweep through a pair already inside is a plain leave
        p->swept = false;
      }
      return;
    }
    TriggerPair& p = pairs.Insert(key);
    p.low = a.id < b.id ? a.collider : b.collider;
    p.high = a.id < b.id ? b.collider : a.collider;
    p.lowState = a.id < b.id ? &a : &b;
    p.highState = a.id < b.id ? &b : &a;
    p.swept = swept;
    p.fresh = true;
    p.met = step;
  }

  // Somewhat less than the square of the least the shape reaches across itself along any
  // way, or zero when that is not known. A box reaches twice its half extents' sum, each
  // weighed by the way's share along that axis, which is at least twice its smallest half
  // extent; a hundredth less leaves room for the rounding of the measure below.
  static btScalar ThinnestSquared(const ColliderState& s) {
    if (s.shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return 0;
    const btVector3 h = static_cast<const btBoxShape&>(*s.shape).getHalfExtentsWithMargin();
    const btScalar least = btScalar(1.98) * std::max<btScalar>(0, std::min({h.x(), h.y(), h.z()}));
    return least * least;
  }

  // How far the shape reaches across itself along a world direction, at its pose.
  static btScalar ThicknessAlong(const ColliderState& s, const btVector3& direction) {
    const btVector3 local = s.pose.getBasis().transpose() * direction;
    if (s.shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      // A box's supporting vertices, as its own calls work them out, without the calls.
      const btVector3 h = static_cast<const btBoxShape&>(*s.shape).getHalfExtentsWithMargin();
      auto corner = [&](const btVector3& v) {
        return btVector3(btFsels(v.x(), h.x(), -h.x()), btFsels(v.y(), h.y(), -h.y()), btFsels(v.z(), h.z(), -h.z()));
      };
      return (corner(local) - corner(-local)).dot(local);
    }
    return (s.shape->localGetSupportingVertex(local) - s.shape->localGetSupportingVertex(-local)).dot(local);
  }

  // The trigger pairs after this step, changed in place: pairs of colliders that stood still
  // are kept as they are; every collider that moved is tested again, and what it swept
  // through is added. Fills `entered` (new pairs), `stays` (pairs still inside, but for
  // those quiet at `epoch`) and `left` (announced pairs that ended), each in key order.
  void UpdateTriggerPairs(std::uint64_t epoch) {
    ++step;
    carriedTriggers.clear();
    for (const TriggerBounds& t : triggers)
      if (t.carried) carriedTriggers.push_back(&t);
    StaticSolids* solids = FiledSolids();
    const Neighbours near{&triggers,        &carriedTriggers, stillTriggersEpoch, solids,
                          solidsBuiltEpoch, &bodies,          &nearSolids};
    for (ColliderState* s : moving) {
      if (!s->inWorld) continue;
      found.clear();
      FindOverlaps(*world, *s, found, &near);
      for (ColliderState* o : found) Meet(*s, *o, false);

      if (!s->hasPrevPose || s->noSweep) continue;
      const btVector3 way = s->pose.getOrigin() - s->prevPose.getOrigin();
      // A way well short of the shape's thinnest is shorter than its thickness along it too.
      if (way.length2() < ThinnestSquared(*s)) continue;
      const btScalar length = way.length();
      if (length < kSweepMinDistance || length < ThicknessAlong(*s, way / length)) continue;
      found.clear();
      FindSwept(*world, *s, btTransform(s->pose.getBasis(), s->prevPose.getOrigin()), s->pose, found);
      for (ColliderState* o : found) Meet(*s, *o, true);
    }
    entered.clear();
    stays.clear();
    left.clear();
    staysQuietAt = epoch;
    // A collider that leaves takes its pairs with it (DropPairsOf), so both sides are here.
    pairs.EraseIf([&](TriggerPair& p) {
      if (p.fresh) {
        p.fresh = false;
        entered.push_back(p.key);
        return false;
      }
      // Met only by a sweep last step, or one side moved: it holds only if found again.
      if (p.met != step && (p.swept || p.lowState->moved || p.highState->moved)) {
        if (p.announced) left.push_back(p);
        return true;
      }
      p.stayed = step;
      if (p.quiet != epoch) stays.push_back({p.key, p.quiet});
      return false;
    });
  }

  // The scene's structure changed since the stays were listed, so the pairs quiet at its
  // epoch then may be heard now: the stays from `from` on become every pair still inside
  // this step from there on, as they were listed, but for those a callback has ended.
  void ListAllStaysFrom(size_t from) {
    staysRest.clear();
    for (const TriggerPair& p : pairs)
      if (p.stayed == step && (from == 0 || stays[from - 1].key < p.key)) staysRest.push_back({p.key, p.quiet});
    stays.resize(from);
    stays.insert(stays.end(), staysRest.begin(), staysRest.end());
    staysQuietAt = ~std::uint64_t(0);
  }

  btVector3 VelocityOf(const btCollisionObject* object) const {
    const BodyState* b = BodyOf(object);
    if (!b) return {0, 0, 0};
    return b->kinematic ? b->body->getLinearVelocity() : b->velocityBeforeStep;
  }

  // Solid contacts from the solver's manifolds; those not touching last step begin now.
  // Fills `begun` in key order.
  void FindContacts() {
    touching.clear();
    begun.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const btCollisionObject* o0 = m->getBody0();
      const btCollisionObject* o1 = m->getBody1();
      for (int p = 0; p < m->getNumContacts(); ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        if (pt.getDistance() > kContactSlop) continue;
        ColliderState* a = ColliderOf(o0, pt.m_index0);
        ColliderState* b = ColliderOf(o1, pt.m_index1);
        if (!a || !b || a == b) continue;
        PairKey key = KeyOf(a->id, b->id);
        touching.push_back(key);
        if (std::binary_search(contacts.begin(), contacts.end(), key)) continue;
        auto it = std::find_if(begun.begin(), begun.end(), [&](const ContactBegin& e) { return e.key == key; });
        if (it != begun.end() && pt.getDistance() >= it->depth) continue;  // keep the deepest point
        ContactBegin& e = it != begun.end() ? *it : begun.emplace_back();
        e.key = key;
        e.a = a->collider;
        e.b = b->collider;
        e.point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
        e.normalOnB = pt.m_normalWorldOnB;
        e.velocityA = VelocityOf(o0);
        e.velocityB = VelocityOf(o1);
        e.depth = pt.getDistance();
      }
    }
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
    contacts.swap(touching);
    std::sort(begun.begin(), begun.end(), [](const ContactBegin& x, const ContactBegin& y) { return x.key < y.key; });
  }

  void DropPairsOf(std::uint64_t id, std::vector<TriggerPair>& announced) {
    pairs.EraseIf([&](const TriggerPair& p) {
      if (p.key.low != id && p.key.high != id) return false;
      if (p.announced) announced.push_back(p);
      return true;
    });
    std::erase_if(contacts, [id](const PairKey& k) { return k.low == id || k.high == id; });
  }
};

// ---------------------------------------------------------------- the system

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  if (impl_->wheels) impl_->wheels->Detach();
  // Whatever is still registered forgets us; Bullet's objects go with impl_.
  for (auto& c : impl_->colliders) {
    c->collider->physics_ = nullptr;
    c->collider->state_ = nullptr;
  }
  for (auto& b : impl_->bodies) {
    b->rigidbody->velocity_ = ToVec3(b->body->getLinearVelocity());
    b->rigidbody->angularVelocity_ = ToVec3(b->body->getAngularVelocity());
    b->rigidbody->physics_ = nullptr;
    b->rigidbody->state_ = nullptr;
  }
  for (auto& [object, watch] : impl_->watches)
    if (watch->object->transform.watcher() == watch.get()) watch->object->transform.SetWatcher(nullptr);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31 || LayersCollide(a, b) == collide) return;
  auto& rows = impl_->matrix.rows;
  if (collide) {
    rows[a] |= 1u << b;
    rows[b] |= 1u << a;
  } else {
    rows[a] &= ~(1u << b);
    rows[b] &= ~(1u << a);
  }
  impl_->filtersChanged = true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return impl_->matrix.Collide(a, b); }

void PhysicsWorld::Register(Collider& collider) {
  if (collider.physics_) return;
  Impl& m = *impl_;
  auto state = std::make_unique<ColliderState>();
  state->collider = &collider;
  state->id = collider.instanceId();
  state->matrix = &m.matrix;
  collider.physics_ = this;
  collider.state_ = state.get();
  ColliderState& s = *state;
  m.colliders.push_back(std::move(state));
  s.watch = &m.WatchOf(collider.gameObject());
  s.watch->colliders.push_back(&s);
  m.SyncCollider(s);  // at once, so ray casts see it before the next step
  // Settings are often given just after the component is added: read them again next time.
  m.Recheck(s);
}

void PhysicsWorld::Unregister(Collider& collider) {
  if (collider.physics_ != this) return;
  Impl& m = *impl_;
  ColliderState* state = collider.state_;
  m.RemoveFromBullet(*state);
  std::vector<TriggerPair> owed;
  m.DropPairsOf(state->id, owed);
  collider.physics_ = nullptr;
  collider.state_ = nullptr;
  if (state->moved) std::erase(m.moving, state);
  if (state->recheck) std::erase(m.rechecks, state);
  std::erase(state->watch->colliders, state);
  m.Unwatch(*state->watch);
  m.colliders.erase(std::find_if(m.colliders.begin(), m.colliders.end(), [&](auto& c) { return c.get() == state; }));
  // The collider is still alive here, so both sides can be told it left.
  for (TriggerPair& p : owed)
    if (p.low && p.high) SendTrigger(TriggerCall::Left, *p.low, *p.high);
}

void PhysicsWorld::SettingsChanged(Collider& collider) {
  if (collider.physics_ == this) impl_->Recheck(*collider.state_);
}

void PhysicsWorld::Register(Rigidbody& rb) {
  if (rb.physics_) return;
  Impl& m = *impl_;
  auto b = std::make_unique<BodyState>();
  b->rigidbody = &rb;
  b->compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->compound.get(), btVector3(1, 1, 1));
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setUserPointer(b.get());
  b->body->setUserIndex(kBodyObject);
  b->body->setFlags(b->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b->body->setActivationState(DISABLE_DEACTIVATION);
  b->body->setDamping(0, 0);
  b->kinematic = false;
  b->drag = 0;
  b->angularDrag = 0;
  b->centerOfMass = rb.centerOfMass;
  b->mass = rb.mass;
  m.world->addRigidBody(b->body.get());
  rb.physics_ = this;
  rb.state_ = b.get();
  BodyState& body = *b;
  m.bodies.push_back(std::move(b));
  body.watch = &m.WatchOf(rb.gameObject());
  body.watch->body = &body;
  m.SyncBody(body);
  if (!body.kinematic) {
    body.body->setLinearVelocity(ToBt(rb.velocity_));
    body.body->setAngularVelocity(ToBt(rb.angularVelocity_));
  }
  m.UpdateMass(body);
  m.topologyChanged = true;
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
  if (rb.physics_ != this) return;
  Impl& m = *impl_;
  BodyState* b = rb.state_;
  rb.velocity_ = ToVec3(b->body->getLinearVelocity());
  rb.angularVelocity_ = ToVec3(b->body->getAngularVelocity());
  // Members leave the compound now and come back as static colliders (or join another
  // body) at the next sync.
  for (ColliderState* member : std::vector<ColliderState*>(b->members)) m.RemoveFromBullet(*member);
  for (auto& c : m.colliders)
    if (c->body == b) {
      c->body = nullptr;
      m.MarkMoved(*c);
    }
  m.world->removeRigidBody(b->body.get());
  rb.physics_ = nullptr;
  rb.state_ = nullptr;
  if (b->watch->body == b) b->watch->body = nullptr;
  m.Unwatch(*b->watch);
  m.bodies.erase(std::find_if(m.bodies.begin(), m.bodies.end(), [&](auto& x) { return x.get() == b; }));
  m.topologyChanged = true;
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& rb) {
  if (rb.physics_ == this) impl_->ApplySettings(*rb.state_);
}

void PhysicsWorld::Teleported(GameObject& object) {
  for (auto& c : impl_->colliders)
    if (c->collider->gameObject().IsChildOf(object)) {
      c->noSweep = true;
      impl_->MarkMoved(*c);  // so the flag is cleared with the step even if it stands still
    }
}

WheelVehicles& PhysicsWorld::wheels() {
  if (!impl_->wheels) impl_->wheels = std::make_unique<WheelVehicles>();
  return *impl_->wheels;
}

size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::triggerPairCount() const { return impl_->pairs.size(); }

void PhysicsWorld::OnPhysicsStep(World& scene, float stepSeconds) {
  if (stepSeconds <= 0) return;
  Impl& m = *impl_;

  m.SyncAll();
  if (m.wheels) m.wheels->Step(*m.world, m.matrix, m.bodies, m.solidsEpoch, stepSeconds);
  for (auto& b : m.bodies) b->velocityBeforeStep = b->body->getLinearVelocity();
  m.world->stepSimulation(stepSeconds, 0);  // no sub-steps: exactly one step of this length
  for (auto& b : m.bodies) m.WriteBack(*b);
  m.SyncMoved();  // members and children of bodies that moved

  m.UpdateTriggerPairs(scene.structureEpoch());
  m.FindContacts();

  // What moved is settled; callbacks below may move or add things for the next step.
  for (ColliderState* c : m.moving) {
    c->prevPose = c->pose;
    c->hasPrevPose = c->inWorld;
    c->moved = false;
    c->noSweep = false;
  }
  m.moving.clear();

  // Callbacks may end pairs at any point: each one is looked up again before it is sent.
  for (TriggerPair& p : m.left)
    if (p.low && p.high) SendTrigger(TriggerCall::Left, *p.low, *p.high);
  for (const PairKey& key : m.entered) {
    TriggerPair* p = m.pairs.Find(key);
    if (!p || !p->low || !p->high) continue;
    p->announced = true;  // from here on a "left" is owed, even if a callback ends it
    Ref<Collider> a = p->low, b = p->high;
    SendTrigger(TriggerCall::Entered, *a, *b, &m.pairs);
  }
  // The pairs quiet at the epoch the stays were listed at are left out while it holds.
  for (size_t i = 0;; ++i) {
    if (m.staysQuietAt != ~std::uint64_t(0) && m.staysQuietAt != scene.structureEpoch()) m.ListAllStaysFrom(i);
    if (i >= m.stays.size()) break;
    const auto [key, quiet] = m.stays[i];
    if (quiet == scene.structureEpoch()) continue;
    TriggerPair* p = m.pairs.Find(key);
    if (!p || !p->announced || !p->low || !p->high || p->quiet == scene.structureEpoch()) continue;
    Ref<Collider> a = p->low, b = p->high;
    SendTrigger(TriggerCall::Stays, *a, *b, &m.pairs);
    // Once every component has been asked, a pair nobody hears waits for the scene to change.
    if (a && b && !AnyoneHears(TriggerCall::Stays, *a, *b))
      if (TriggerPair* still = m.pairs.Find(key)) still->quiet = scene.structureEpoch();
  }

  for (ContactBegin& e : m.begun) {
    if (!e.a || !e.b || !e.a->state_ || !e.b->state_) continue;
    Collider& a = *e.a;
    Collider& b = *e.b;
    Collision toA{&b,
                  &b.gameObject(),
                  b.attachedRigidbody(),
                  &a,
                  ToVec3(e.point),
                  ToVec3(e.normalOnB),
                  ToVec3(e.velocityB - e.velocityA)};
    Collision toB{&a,
                  &a.gameObject(),
                  a.attachedRigidbody(),
                  &b,
                  ToVec3(e.point),
                  -ToVec3(e.normalOnB),
                  ToVec3(e.velocityA - e.velocityB)};
    SendCollision(a, toA);
    if (e.b && e.a) SendCollision(b, toB);
  }
}

// ---------------------------------------------------------------- queries

namespace {

// Which Bullet objects a shape query on behalf of `self` may meet: solids of the mask, not
// the shape itself, its own body or other colliders of its own object.
struct SolidFilter {
  const ColliderState& self;
  LayerMask mask;

  bool Wants(const btCollisionObject* object) const {
    if (self.object && object == self.object.get()) return false;
    if (const BodyState* body = BodyOf(object)) return body != self.body && (body->layerBits & mask.value) != 0;
    const ColliderState* c = ColliderOf(object, -1);
    return c && Wants(*c);
  }
  bool Wants(const ColliderState& c) const {
    if (&c == &self || c.isTrigger || !mask.Contains(c.layer)) return false;
    if (self.body && c.body == self.body) return false;
    return &c.collider->gameObject() != &self.collider->gameObject();
  }
};

// The box around a shape at a pose, moved along `way` (without turning): a cheap first look
// at whether it may come near something's bounds, so that Bullet's exact tests run only for
// what it may meet.
struct SweptBox {
  SweptBox(const btConvexShape& shape, const btTransform& pose, const btVector3& way)
      : basis(pose.getBasis()), way(way) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    half = (hi - lo) * 0.5f;
    center = pose * ((lo + hi) * 0.5f);
  }

  // False only when an axis of the world or of the box keeps them further apart than any
  // contact Bullet could report.
  bool MayMeet(const btVector3& lo, const btVector3& hi) const {
    const btVector3 c = (lo + hi) * 0.5f;
    const btVector3 e = (hi - lo) * 0.5f;
    const btVector3 d = c - center;
    for (int k = 0; k < 3; ++k) {  // the world's axes
      const btScalar r = std::abs(basis[k][0]) * half[0] + std::abs(basis[k][1]) * half[1] +
                         std::abs(basis[k][2]) * half[2] + e[k] + kSweepReach;
      if (d[k] - std::max<btScalar>(way[k], 0) > r || std::min<btScalar>(way[k], 0) - d[k] > r) return false;
    }
    for (int i = 0; i < 3; ++i) {  // the box's own
      const btVector3 n = basis.getColumn(i);
      const btScalar r =
          half[i] + std::abs(n.x()) * e.x() + std::abs(n.y()) * e.y() + std::abs(n.z()) * e.z() + kSweepReach;
      const btScalar at = n.dot(d), along = n.dot(way);
      if (at - std::max<btScalar>(along, 0) > r || std::min<btScalar>(along, 0) - at > r) return false;
    }
    return true;
  }

  btMatrix3x3 basis;
  btVector3 way;
  btVector3 half, center;
};

bool ProxyMayMeet(const SweptBox* box, const btBroadphaseProxy* proxy) {
  return !box || box->MayMeet(proxy->m_aabbMin, proxy->m_aabbMax);
}

struct ClosestSolidSweep : btCollisionWorld::ConvexResultCallback {
  explicit ClosestSolidSweep(const SolidFilter& filter, const SweptBox* box = nullptr) : filter(filter), box(box) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Wants(static_cast<const btCollisionObject*>(proxy->m_clientObject)) && ProxyMayMeet(box, proxy);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool normalInWorldSpace) override {
    int child = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : -1;
    ColliderState* c = ColliderOf(hit.m_hitCollisionObject, child);
    if (!c || !filter.Wants(*c) || hit.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = hit.m_hitFraction;
    found = c;
    point = hit.m_hitPointLocal;
    normal = normalInWorldSpace ? hit.m_hitNormalLocal
                                : hit.m_hitCollisionObject->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
    return hit.m_hitFraction;
  }

  const SolidFilter& filter;
  const SweptBox* box;
  ColliderState* found = nullptr;
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 0, 0};
};

struct PenetrationCollector : btCollisionWorld::ContactResultCallback {
  PenetrationCollector(const SolidFilter& filter, const btCollisionObject* probe, const SweptBox* box = nullptr)
      : filter(filter), probe(probe), box(box) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Wants(static_cast<const btCollisionObject*>(proxy->m_clientObject)) && ProxyMayMeet(box, proxy);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    if (point.getDistance() >= 0) return 0;
    const bool probeIsA = a->getCollisionObject() == probe;
    const btCollisionObjectWrapper* other = probeIsA ? b : a;
    ColliderState* c = ColliderOf(other->getCollisionObject(), probeIsA ? indexB : indexA);
    if (!c || !filter.Wants(*c)) return 0;
    // Bullet's normal points from b to a; ours points out of the solid, towards the probe.
    btVector3 n = probeIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    float depth = -point.getDistance();
    if (!deepest || depth > deepest->depth) deepest = {c->collider, ToVec3(n.fuzzyZero() ? n : n.normalized()), depth};
    if (!all) return 0;
    auto it = std::find_if(all->begin(), all->end(), [&](const Penetration& p) { return p.collider == c->collider; });
    if (it == all->end())
      all->push_back({c->collider, ToVec3(n.fuzzyZero() ? n : n.normalized()), depth});
    else if (depth > it->depth)
      *it = {c->collider, ToVec3(n.fuzzyZero() ? n : n.normalized()), depth};
    return 0;
  }

  const SolidFilter& filter;
  const btCollisionObject* probe;
  const SweptBox* box;
  std::vector<Penetration>* all = nullptr;  // every solid, deepest point of each; or only the deepest
  std::optional<Penetration> deepest;
};

// The instance id a broadphase leaf stands for: its body's, or its collider's.
std::uint64_t IdOf(const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (const BodyState* body = BodyOf(object)) return body->rigidbody->instanceId();
  const ColliderState* c = ColliderOf(object, -1);
  return c ? c->id : std::uint64_t(0);
}

// Where a collider's shape would sit if its object stood at position / rotation.
btTransform ShapePoseAt(const Collider& c, const Vec3& position, const Quat& rotation) {
  Vec3 offset = rotation * (c.transform().lossyScale() * c.center);
  return btTransform(ToBt(rotation), ToBt(position + offset));
}

}  // namespace

std::optional<SweepHit> PhysicsWorld::SweepShape(const Collider& shape, const Quat& rotation, const Vec3& from,
                                                 const Vec3& to, LayerMask mask) {
  impl_->SyncForQuery();
  const ColliderState* self = shape.state_;
  if (!self || !self->shape || shape.isTrigger) return std::nullopt;
  if (glm::length(to - from) < kSweepMinDistance) return std::nullopt;
  SolidFilter filter{*self, mask};
  const btTransform start = ShapePoseAt(shape, from, rotation), end = ShapePoseAt(shape, to, rotation);
  const SweptBox box(*self->shape, start, end.getOrigin() - start.getOrigin());
  ClosestSolidSweep sweep(filter, &box);
  // Once the static solids are filed, through those of the squares the sweep crosses and the
  // bodies instead of walking the broadphase. Of two solids met at the same fraction the one
  // with the lower instance id is taken: each is tested in that order, and a later hit must
  // come sooner to count.
  btVector3 lo, hi, lo1, hi1;
  self->shape->getAabb(start, lo, hi);
  self->shape->getAabb(end, lo1, hi1);
  lo.setMin(lo1);
  hi.setMax(hi1);
  std::vector<const btBroadphaseProxy*>& near = impl_->nearSolids;
  StaticSolids* solids = impl_->FiledSolids();
  if (solids && solids->Gather(lo, hi, impl_->bodies, near)) {
    std::erase_if(near,
                  [&](const btBroadphaseProxy* p) { return !sweep.needsCollision(const_cast<btBroadphaseProxy*>(p)); });
    std::sort(near.begin(), near.end(), [](auto* a, auto* b) { return IdOf(a) < IdOf(b); });
    for (const btBroadphaseProxy* proxy : near) {
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      btCollisionWorld::objectQuerySingle(self->shape.get(), start, end, object, object->getCollisionShape(),
                                          object->getWorldTransform(), sweep, 0);
    }
  } else {
    impl_->world->convexSweepTest(self->shape.get(), start, end, sweep);
  }
  if (!sweep.found) return std::nullopt;
  SweepHit hit;
  hit.collider = sweep.found->collider;
  hit.fraction = float(sweep.m_closestHitFraction);
  hit.point = ToVec3(sweep.point);
  hit.normal = ToVec3(sweep.normal.fuzzyZero() ? sweep.normal : sweep.normal.normalized());
  return hit;
}

std::optional<Penetration> PhysicsWorld::FindPenetrations(const Collider& shape, const Vec3& position,
                                                          const Quat& rotation, LayerMask mask,
                                                          std::vector<Penetration>* all) {
  impl_->SyncForQuery();
  const ColliderState* self = shape.state_;
  if (!self || !self->shape || shape.isTrigger) return std::nullopt;
  btCollisionObject probe;
  probe.setCollisionShape(self->shape.get());
  probe.setWorldTransform(ShapePoseAt(shape, position, rotation));
  SolidFilter filter{*self, mask};
  const SweptBox box(*self->shape, probe.getWorldTransform(), btVector3(0, 0, 0));
  PenetrationCollector collect(filter, &probe, &box);
  collect.all = all;
  // Once the static solids are filed, through those of the squares the shape's bounds reach
  // into and the bodies, each tested when its broadphase bounds meet the shape's, as the
  // broadphase walk tests them, in order of instance id: of two solids as deep the one with
  // the lower id is taken, and comes first in the list.
  btVector3 lo, hi;
  self->shape->getAabb(probe.getWorldTransform(), lo, hi);
  std::vector<const btBroadphaseProxy*>& near = impl_->nearSolids;
  StaticSolids* solids = impl_->FiledSolids();
  if (solids && solids->Gather(lo, hi, impl_->bodies, near)) {
    const btDbvtVolume bounds = btDbvtVolume::FromMM(lo, hi);
    std::erase_if(near, [&](const btBroadphaseProxy* p) {
      return !Intersect(static_cast<const btDbvtProxy*>(p)->leaf->volume, bounds) ||
             !collect.needsCollision(const_cast<btBroadphaseProxy*>(p));
    });
    std::sort(near.begin(), near.end(), [](auto* a, auto* b) { return IdOf(a) < IdOf(b); });
    for (const btBroadphaseProxy* proxy : near)
      impl_->world->contactPairTest(&probe, static_cast<btCollisionObject*>(proxy->m_clientObject), collect);
  } else {
    impl_->world->contactTest(&probe, collect);
  }
  return collect.deepest;
}

std::vector<Penetration> PhysicsWorld::Penetrations(const Collider& shape, const Vec3& position, const Quat& rotation,
                                                    LayerMask mask) {
  std::vector<Penetration> found;
  FindPenetrations(shape, position, rotation, mask, &found);
  std::stable_sort(found.begin(), found.end(),
                   [](const Penetration& a, const Penetration& b) { return a.depth > b.depth; });
  return found;
}

std::optional<Penetration> PhysicsWorld::DeepestPenetration(const Collider& shape, const Vec3& position,
                                                            const Quat& rotation, LayerMask mask) {
  return FindPenetrations(shape, position, rotation, mask, nullptr);
}

namespace {

// The far end of a ray: an endless one stops past the farthest thing there is, to keep
// Bullet's fractions precise. False for a ray that cannot hit anything.
bool RayEnd(const btDbvtBroadphase& broadphase, const Vec3& origin, const Vec3& direction, float maxDistance,
            btVector3& to) {
  const float length = glm::length(direction);
  if (!(length > 0) || !(maxDistance > 0)) return false;
  btVector3 lo, hi;
  broadphase.getBroadphaseAabb(lo, hi);
  const btVector3 from = ToBt(origin);
  float way = maxDistance;
  // The farthest corner is at least half the diagonal away: a ray no longer than that (a metre
  // spared for rounding) keeps its length, and the corners need not be measured. A ray well
  // within it needs no square root to tell.
  const float diagonal2 = float((hi - lo).length2());
  if (!(maxDistance * maxDistance <= 0.24f * diagonal2) && !(maxDistance <= 0.5f * float((hi - lo).length()))) {
    float reach = 0;
    for (int i = 0; i < 8; ++i) {
      btVector3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
      reach = std::max(reach, float((corner - from).length()));
    }
    way = std::min(maxDistance, reach + 1);
  }
  to = from + ToBt(direction / length) * way;
  return true;
}

}  // namespace

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 LayerMask mask, bool hitTriggers) {
  std::vector<RaycastHit> hits;
  if (impl_->colliders.empty()) return hits;
  impl_->SyncForQuery();  // see the scene as it stands, not as of the last step
  btVector3 to;
  if (!RayEnd(impl_->broadphase, origin, direction, maxDistance, to)) return hits;
  CastRay(*impl_->world, ToBt(origin), to, mask, hitTriggers, hits, impl_->FiledSolids(), &impl_->bodies);
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->instanceId() < b.collider->instanceId();
  });
  return hits;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                LayerMask mask, bool hitTriggers) {
  if (impl_->colliders.empty()) return std::nullopt;
  impl_->SyncForQuery();
  btVector3 to;
  if (!RayEnd(impl_->broadphase, origin, direction, maxDistance, to)) return std::nullopt;
  return CastRayNearest(*impl_->world, ToBt(origin), to, mask, hitTriggers, impl_->FiledSolids(), &impl_->bodies);
}

std::optional<RaycastHit> PhysicsWorld::RaycastPast(const GameObject& own, const Vec3& origin, const Vec3& direction,
                                                    float maxDistance, LayerMask mask) {
  if (impl_->colliders.empty()) return std::nullopt;
  impl_->SyncForQuery();
  btVector3 to;
  if (!RayEnd(impl_->broadphase, origin, direction, maxDistance, to)) return std::nullopt;
  return CastRayNearest(*impl_->world, ToBt(origin), to, mask, false, impl_->FiledSolids(), &impl_->bodies, &own);
}

}  // namespace engine
